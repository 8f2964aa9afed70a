// The run's key source: a waiting key, and the Enter that a host without a keyboard reads from an
// empty ring at a prompt.
#include "app/game_run.h"

#include <gtest/gtest.h>

#include "support/drain_key_ring.h"

namespace {

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override { drain_key_ring(); }
  void TearDown() override { drain_key_ring(); }

  static GameRunSetup without_keyboard(bool on) {
    GameRunSetup setup;
    setup.empty_ring_ends_prompt = on;
    return setup;
  }
};

TEST_F(GameRunTest, AnEmptyRingReadsAsEnterOnlyAtAPromptOfAHostWithoutKeyboard) {
  const struct {
    const char* name;
    bool without_keyboard;
    bool in_frame;
    bool enter;
  } cases[] = {
      {"a prompt, no keyboard", true, false, true},
      {"a frame, no keyboard", true, true, false},
      {"a prompt, a keyboard", false, false, false},
      {"a frame, a keyboard", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(without_keyboard(c.without_keyboard));
    const GameHost host = run.host();
    GameState state;
    if (c.in_frame) host.frame_begins(state);
    KeyPress press;
    EXPECT_EQ(run.take_key(press), c.enter);
    if (c.enter) {
      EXPECT_EQ(press.character, '\r');
    }

    // After the frame, the prompt that follows it.
    if (c.in_frame) {
      host.frame_ended(state);
      EXPECT_EQ(run.take_key(press), c.without_keyboard);
    }
  }
}

TEST_F(GameRunTest, AWaitingKeyComesBeforeTheEnter) {
  GameRun run(without_keyboard(true));
  key_ring().push({'w', 17});
  KeyPress press;
  ASSERT_TRUE(run.take_key(press));
  EXPECT_EQ(press.character, 'w');
  EXPECT_EQ(press.scan_code, 17);
  ASSERT_TRUE(run.take_key(press));
  EXPECT_EQ(press.character, '\r');
}

}  // namespace
