// The time a prompt takes whose keys are held already: a watched recording types each line at its
// live pace up to about a second, however long; ailen-replay waits no real time, while the
// prompt's own clock moves by the live pauses; a player's prompt keeps its 10 ms key tests.
#include "app/run/prompt_clocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/run/game_run.h"
#include "platform/keys/keys.h"
#include "platform/layer.h"
#include "platform/screen/present.h"
#include "platform/testing.h"
#include "support/drain_key_ring.h"
#include "support/fake_clock.h"

namespace {

enum class Host { watch, replay, keyboard };

class PromptClocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_runtime_for_tests();
    reset_presentation_for_tests();
    reset_screen_for_tests();
    drain_key_ring();
    open_screen(499, 415, 32, 0);
  }
  void TearDown() override {
    // The installed source holds a reference to a GameRun local to the test's loop, and the prompt
    // clock comes from that same run. Both are gone by now, so they are uninstalled before the
    // other resets.
    set_key_source(nullptr);
    use_prompt_clock(nullptr);
    drain_key_ring();
    reset_presentation_for_tests();
    reset_runtime_for_tests();
    reset_screen_for_tests();
  }

  static GameRunSetup setup_for(Host host, const std::string& first, const std::string& second) {
    GameRunSetup setup;
    setup.empty_ring_ends_prompt = host == Host::replay;
    // A keyboard run has no recording, so both strings are ignored here; the test pushes the
    // second line into the key ring itself.
    if (host == Host::keyboard) return setup;
    Recording recording;
    recording.prompt_keys = {{0, first}, {1, second}};
    // The test plays a single frame, so a recording of two still has one left and its end, which
    // fails the test, should not be reached.
    recording.tally.frames = 2;
    setup.playback = recording;
    setup.at_end_of_playback = [] { FAIL() << "the recording ran out"; };
    return setup;
  }

  ScopedFakeClock clock_;
};

// The Enter comes on top of the count: keys(100) holds 101 characters with 100 pauses of 10 ms
// between them, hence the 1000 ms expected. keys(150) would take 1500 ms live and is held to 1000.
std::string keys(std::size_t count, char key = 'k') {
  return std::string(count, key) + "\r";
}

TEST_F(PromptClocksTest, HeldKeysTypeEachLineWithinASecond) {
  const struct {
    const char* name;
    Host host;
    std::string first;   // the prompt before frame 1
    std::string second;  // the prompt after it, whose time is measured
    std::int64_t waited_ms;
  } cases[] = {
      {"a watch: a short line at the live pace", Host::watch, keys(1000), "ok\r", 20},
      {"a watch: 100 keys at the live pace", Host::watch, "\r", keys(100), 1000},
      {"a watch: 150 keys in a second", Host::watch, "\r", keys(150), 1000},
      {"a watch: 1000 keys in a second", Host::watch, "\r", keys(1000), 1000},
      {"a watch: 20000 keys in a second", Host::watch, "\r", keys(20'000), 1000},
      {"a watch: bells' pauses shortened too", Host::watch, "\r", keys(5, '\a'), 1000},
      {"a replay: no wait", Host::replay, "\r", keys(1000), 0},
      {"a keyboard: 10 ms a key test", Host::keyboard, "", "ok\r", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(setup_for(c.host, c.first, c.second));
    set_key_source([&run](KeyPress& press) { return run.take_key(press); });
    use_prompt_clock(run.prompt_clock());
    const GameHost host = run.host();
    GameState state;
    std::string field;
    // A keyboard has no keys waiting yet, so a read here would find no Enter to end it.
    if (c.host != Host::keyboard) read_line(field);
    host.frame_begins(state);
    host.frame_ended(state);
    if (c.host == Host::keyboard) {
      for (const char key : c.second) key_ring().push({static_cast<std::uint8_t>(key), 0});
    }
    // Both readings come after the first prompt, so a long first line adds nothing to the second's
    // measured time.
    const std::int64_t before_ms = clock_->slept_ms();
    const std::int64_t prompt_before_ms = prompt_clock().now_ms();
    read_line(field);
    // Bells are not kept in the field: five of them and an Enter leave it empty, where "ok" and an
    // Enter leave 2 characters.
    EXPECT_EQ(field.size(), c.second.find_first_of("\a\r")) << "the line was typed to its Enter";
    EXPECT_EQ(clock_->slept_ms() - before_ms, c.waited_ms);
    if (c.host == Host::replay) {
      EXPECT_EQ(prompt_clock().now_ms() - prompt_before_ms, 10 * 1000)
          << "the replay's prompt moves its own clock by the live pauses";
    }
  }
}

}  // namespace
