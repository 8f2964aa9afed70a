#include "game/run_game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/frame_loop_fixture.h"

namespace {

// The game runs as in the replay tool, which has no keyboard: at a prompt, an empty key ring reads
// as Enter. Prompts come only between frames.
class LevelFlowTest : public FrameLoopFixture {
 protected:
  void SetUp() override {
    FrameLoopFixture::SetUp();
    set_key_source([this](KeyPress& press) {
      if (key_ring().pop(press)) return true;
      if (in_frame_) return false;
      press = {'\r', 0};
      return true;
    });
    host.level_started = [this](const GameState& s) {
      events.push_back("level " + std::to_string(static_cast<int>(s.level)));
      EXPECT_EQ(s.health, 50);
      EXPECT_EQ(s.aliens_shot, 0);
    };
    host.frame_ended = [this](const GameState&) {
      events.push_back("ended");
      // A game that no longer ends fails the test instead of hanging it.
      if (events.size() > 1000) throw std::runtime_error("the game did not end");
    };
    host.ending_reached = [this](GameEnding ending) {
      events.push_back(ending == GameEnding::win ? "win" : "game over");
    };
  }

  // The screen as a level start or an end screen leaves it: a message on row 1 and a prompt
  // holding `reply` on row 2.
  static std::vector<Pixel> message_and_prompt(std::string_view message, std::string_view reply) {
    clear_screen();
    print_text(message, 1);
    print_text("? ", 0);
    print_text(reply, 0);
    return screen_pixels();
  }

  void TearDown() override {
    set_key_source(nullptr);
    FrameLoopFixture::TearDown();
  }

  // Then lets the test draw again: the platform refuses to while the program is ending.
  void run_to_the_end() {
    GameHost framed = host;
    framed.frame_begins = [this](const GameState& s) {
      in_frame_ = true;
      if (host.frame_begins) host.frame_begins(s);
    };
    framed.frame_ended = [this](const GameState& s) {
      in_frame_ = false;
      host.frame_ended(s);
    };
    EXPECT_THROW(run_levels(state, framed), ProgramEnded);
    reset_runtime_for_tests();
  }

  GameHost host;
  std::vector<std::string> events;
  int frame = 0;

 private:
  bool in_frame_ = false;
};

TEST_F(LevelFlowTest, ALevelStartResetsOnlyItsFieldsAndAGameOverEndsTheGame) {
  ship_facing_exploding_alien();
  state.firing = 1;
  state.firing_timer = 5;
  state.step_tick = 3;
  state.run_steps = 7;
  state.run_length = 80;
  std::vector<Pixel> level_one_screen, level_two_screen;
  host.frame_begins = [&](const GameState&) {
    events.push_back("frame");
    ++frame;
    if (frame == 1) {
      level_one_screen = screen_pixels();
      EXPECT_EQ(state.alien_step_delay, 5);
      state.aliens_shot = 29;  // this frame's hit is the 30th
    }
    if (frame == 2) {
      level_two_screen = screen_pixels();
      EXPECT_EQ(state.alien_step_delay, 4);
      // What was under way goes on.
      EXPECT_EQ(state.alien_exploding, 1);
      EXPECT_EQ(state.explosion_timer, 1);
      EXPECT_EQ(state.firing_timer, 6);
      EXPECT_EQ(state.step_tick, 3);
      EXPECT_EQ(state.run_steps, 7);
      EXPECT_EQ(state.run_length, 80);
      EXPECT_EQ(state.player_x, 205);
      EXPECT_EQ(state.player_y, 300);
      state.health = 1;
      beam_about_to_strike();
      type("w\r");  // waits through the last frame, into the game-over prompt
    }
  };

  run_to_the_end();

  EXPECT_EQ(events, (std::vector<std::string>{"level 1", "frame", "ended", "level 2", "frame",
                                              "ended", "game over"}));
  EXPECT_EQ(state.level, 2);
  EXPECT_EQ(state.health, 0);
  EXPECT_EQ(state.player_y, 300);
  EXPECT_EQ(state.prompt_reply, "w");
  EXPECT_TRUE(key_ring().empty());
  EXPECT_EQ(screen_pixels(), message_and_prompt("Game over  :(", "w"));
  EXPECT_EQ(level_two_screen, message_and_prompt("Level 2", ""));
  EXPECT_EQ(level_one_screen, message_and_prompt("Level 1", ""));
}

TEST_F(LevelFlowTest, TheThirtiethHitOfLevelFiveGoesStraightToTheWinningScreen) {
  ship_facing_exploding_alien();
  state.level = 4;
  host.frame_begins = [&](const GameState&) {
    ++frame;
    type("s");  // one shot a frame, each hitting the explosion in the next frame
  };

  run_to_the_end();

  std::vector<std::string> expected = {"level 5"};
  for (int i = 0; i < 31; ++i) expected.push_back("ended");
  expected.push_back("level 6");
  expected.push_back("win");
  EXPECT_EQ(events, expected);
  EXPECT_EQ(state.level, 6);
  EXPECT_EQ(state.alien_step_delay, 1);  // level 6 keeps level 5's pace
  EXPECT_EQ(state.alien_exploding, 1);
  // The last frame's press was never polled: it is typed into the winning screen's prompt.
  EXPECT_EQ(state.prompt_reply, "s");
  EXPECT_EQ(screen_pixels(), message_and_prompt("You beat the game! Congrats! The end :)", "s"));
}

}  // namespace
