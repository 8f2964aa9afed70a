#include "app/sound/soundtrack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/sound/wav_writer.h"
#include "support/memory_file.h"

namespace {

struct Written {
  std::string header;
  std::vector<std::int16_t> samples;
};

Written written(const Soundtrack& soundtrack) {
  MemoryFile out;
  EXPECT_EQ(soundtrack.write(out.file()), "");
  const std::string bytes = out.text();
  Written result{bytes.substr(0, kWavHeaderSize), {}};
  for (std::size_t at = kWavHeaderSize; at + 1 < bytes.size(); at += 2) {
    result.samples.push_back(static_cast<std::int16_t>(
        static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8));
  }
  return result;
}

std::size_t first_sound(const std::vector<std::int16_t>& samples) {
  std::size_t at = 0;
  while (at < samples.size() && samples[at] == 0) ++at;
  return at;
}

// A shot fired in frame `frame` of a run of `frames`, at each pace: it sounds from sample
// frame * 48000 / pace exactly (rounded down where the pace does not divide 48000), and the
// soundtrack lasts the run's frames at that pace.
TEST(Soundtrack, EventsStartAtTheirFramesSample) {
  struct Case {
    int pace;
    std::int64_t frame;
    std::int64_t frames;
    std::size_t onset;
  };
  for (const Case test : {Case{200, 7, 400, 1680}, Case{100, 7, 400, 3360}, Case{7, 3, 5, 20571},
                          Case{1000, 999, 1500, 47952}}) {
    SCOPED_TRACE(test.pace);
    Soundtrack soundtrack(test.pace);
    GameState state;
    soundtrack.look(test.frame - 1, state);
    state.firing = 1;
    soundtrack.look(test.frame, state);
    soundtrack.look(test.frames, state);
    const Written out = written(soundtrack);
    const auto length = static_cast<std::size_t>(test.frames * 48000 / test.pace);
    EXPECT_EQ(soundtrack.samples(), static_cast<std::int64_t>(length));
    ASSERT_EQ(out.samples.size(), length);
    const auto header = wav_header(soundtrack.samples());
    ASSERT_TRUE(header);
    EXPECT_EQ(out.header, std::string(header->begin(), header->end()));
    EXPECT_EQ(first_sound(out.samples), test.onset);
  }
}

// At an end screen the soundtrack holds it for a while in frames, so that at half the pace it is
// twice as long, and the last frame's sound is heard.
TEST(Soundtrack, EndScreenHeldAfterTheLastFrame) {
  for (const int pace : {200, 100}) {
    SCOPED_TRACE(pace);
    Soundtrack soundtrack(pace);
    GameState state;
    soundtrack.look(99, state);
    state.level = 6;
    soundtrack.look(100, state);
    soundtrack.end_screen_reached();
    const Written out = written(soundtrack);
    EXPECT_EQ(out.samples.size(),
              static_cast<std::size_t>((100 + kEndScreenFrames) * 48000 / pace));
    EXPECT_EQ(first_sound(out.samples), static_cast<std::size_t>(100 * 48000 / pace));
  }
}

TEST(Soundtrack, RunWithoutFramesIsAnEmptyWav) {
  Soundtrack soundtrack(200);
  GameState state;
  state.level = 1;
  soundtrack.look(0, state);
  const Written out = written(soundtrack);
  EXPECT_EQ(out.header.size(), kWavHeaderSize);
  EXPECT_TRUE(out.samples.empty());
}

TEST(Soundtrack, TooLongForAWavIsRefusedUnwritten) {
  Soundtrack soundtrack(1);
  soundtrack.look(100000, GameState{});  // 4.8 billion samples
  MemoryFile out;
  EXPECT_EQ(soundtrack.write(out.file()), "the soundtrack is too long for a WAV file");
  EXPECT_EQ(out.text(), "");
}

}  // namespace
