#include "app/sound/mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::int16_t> render(Mixer& mixer, std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  mixer.render(out);
  return out;
}

Tone long_tone(Wave wave, std::int32_t hz, std::int32_t volume) {
  return {0, 48000, wave, hz, hz, volume, 48};
}

TEST(Mixer, SilentWithoutTones) {
  Mixer mixer;
  EXPECT_EQ(render(mixer, 1000), std::vector<std::int16_t>(1000, 0));
}

// Every wave sounds from the sample it is played at, none before, and falls silent after its
// length; a delay moves it by exactly that many samples, and a tone played in chunks is the same.
TEST(Mixer, ToneSoundsFromItsSampleForItsLength) {
  for (const Wave wave : {Wave::square, Wave::triangle, Wave::noise}) {
    for (const std::int64_t delay : {0, 7}) {
      SCOPED_TRACE(static_cast<int>(wave) * 100 + delay);
      const Tone tone{delay, 500, wave, 440, 220, 8000, 24};
      Mixer mixer;
      mixer.play(tone, 1200);
      const std::vector<std::int16_t> out = render(mixer, 3000);
      const auto onset = static_cast<std::size_t>(1200 + delay);
      for (std::size_t at = 0; at < onset; ++at) ASSERT_EQ(out[at], 0) << at;
      EXPECT_NE(out[onset], 0);
      for (std::size_t at = onset + 500; at < out.size(); ++at) ASSERT_EQ(out[at], 0) << at;

      Mixer chunked;
      chunked.play(tone, 1200);
      std::vector<std::int16_t> pieces;
      for (const std::size_t size : {1000, 207, 1, 1792}) {
        const std::vector<std::int16_t> piece = render(chunked, size);
        pieces.insert(pieces.end(), piece.begin(), piece.end());
      }
      EXPECT_EQ(pieces, out);
    }
  }
}

TEST(Mixer, SumsVoicesAndClipsAtFullScale) {
  Mixer one;
  one.play(long_tone(Wave::square, 100, 10000), 0);
  const std::vector<std::int16_t> single = render(one, 2000);
  Mixer two;
  two.play(long_tone(Wave::square, 100, 10000), 0);
  two.play(long_tone(Wave::square, 100, 10000), 0);
  const std::vector<std::int16_t> twice = render(two, 2000);
  Mixer four;
  for (int i = 0; i < 4; ++i) four.play(long_tone(Wave::square, 100, 30000), 0);
  const std::vector<std::int16_t> loud = render(four, 2000);
  for (std::size_t at = 100; at < 2000; ++at) {
    ASSERT_EQ(twice[at], 2 * single[at]) << at;
    ASSERT_EQ(loud[at], single[at] > 0 ? 32767 : -32768) << at;
  }
}

// With every voice sounding, a new tone takes the voice of the oldest: the mix goes on as if the
// oldest had never been played from then on.
TEST(Mixer, NewToneBeyondTheVoicesDropsTheOldest) {
  const auto tone = [](std::size_t index) {
    return long_tone(index % 2 == 0 ? Wave::square : Wave::triangle,
                     static_cast<std::int32_t>(200 + 37 * index), 1000);
  };
  Mixer full;
  for (std::size_t index = 0; index < kVoices; ++index) full.play(tone(index), 0);
  full.play(tone(kVoices), 500);
  Mixer without_oldest;
  for (std::size_t index = 1; index < kVoices; ++index) without_oldest.play(tone(index), 0);
  without_oldest.play(tone(kVoices), 500);
  Mixer all_kept;
  for (std::size_t index = 0; index < kVoices; ++index) all_kept.play(tone(index), 0);

  const std::vector<std::int16_t> mixed = render(full, 1000);
  const std::vector<std::int16_t> expected = render(without_oldest, 1000);
  const std::vector<std::int16_t> before_the_new_tone = render(all_kept, 500);
  EXPECT_TRUE(std::equal(before_the_new_tone.begin(), before_the_new_tone.end(), mixed.begin()));
  EXPECT_TRUE(std::equal(mixed.begin() + 500, mixed.end(), expected.begin() + 500));
  EXPECT_FALSE(std::equal(mixed.begin(), mixed.begin() + 500, expected.begin()));
}

// A tone played for a time already rendered starts at the next sample, never lost.
TEST(Mixer, LateToneStartsAtOnce) {
  Mixer mixer;
  render(mixer, 100);
  mixer.play(long_tone(Wave::square, 440, 5000), 20);
  EXPECT_NE(render(mixer, 1)[0], 0);
}

// The waiting tones have a fixed store: one played when it is full is dropped, the ones before it
// kept, and once they have started there is room again.
TEST(Mixer, FullStoreOfWaitingTonesDropsTheNewest) {
  Mixer mixer;
  Mixer kept;
  for (std::size_t tone = 0; tone < kWaitingTones; ++tone) {
    const auto hz = static_cast<std::int32_t>(100 + tone);
    EXPECT_TRUE(mixer.play(long_tone(Wave::square, hz, 500), 1000));
    kept.play(long_tone(Wave::square, hz, 500), 1000);
  }
  EXPECT_FALSE(mixer.play(long_tone(Wave::triangle, 3000, 20000), 10));
  EXPECT_EQ(render(mixer, 2000), render(kept, 2000));
  EXPECT_TRUE(mixer.play(long_tone(Wave::triangle, 3000, 20000), 0));
}

}  // namespace
