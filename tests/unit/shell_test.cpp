#include "game/shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game_fixture.h"
#include "platform/keys.h"
#include "support/fake_clock.h"

namespace {

// Thrown from the clock once the program is ending, so that a test gets its thread back from
// end_program, which otherwise waits for the process to end.
struct ProgramEnded {};

GameHost seeded(double seed) {
  GameHost host;
  host.seed = seed;
  return host;
}

// The game thread and the housekeeping thread in one: every pause of the game runs a
// housekeeping cycle, so presentation hand-overs complete as they would with both threads.
class ShellTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    drain_key_ring();
    set_prompt_ends_on_empty_ring(true);
    clock->on_sleep([this](std::int64_t) {
      if (close_requested()) throw ProgramEnded{};
      housekeeping_cycle(cycle_++);
    });
  }

  void TearDown() override {
    set_prompt_ends_on_empty_ring(false);
    drain_key_ring();
    GameFixture::TearDown();
  }

  static void drain_key_ring() {
    KeyPress press;
    while (key_ring().pop(press)) {
    }
  }

  static void type(std::string_view keys) {
    for (const char key : keys) key_ring().push({static_cast<std::uint8_t>(key), 0});
  }

  static std::vector<Pixel> screen_pixels() {
    std::lock_guard lock(screen_mutex());
    return screen_image().pixels;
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

  // The ship at (205, 300) is out of every beam's reach; the alien explodes at (150, 150), in
  // the shot's reach, for the next 140 frames.
  void ship_facing_exploding_alien() {
    state.player_x = 205;
    state.player_y = 300;
    state.alien_x = 150;
    state.alien_y = 150;
    state.alien_exploding = 1;
  }

  // A beam in its last frame but one, in line with the ship.
  void beam_about_to_strike() {
    state.beam_locked = state.beam_active = 1;
    state.beam_x = state.player_x;
    state.beam_y = 0;
    state.beam_timer = 239;
  }

  ScopedFakeClock clock;
  std::uint64_t cycle_ = 0;
};

TEST_F(ShellTest, StartUpLoadsTheImagesPlacesTheShipAndSeeds) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(AILEN_ASSET_DIR);
  set_random_state(0x50000);
  GameState fresh;
  start_up(fresh, seeded(43200));
  std::filesystem::current_path(previous);

  const std::vector<ImageHandle> handles = {
      fresh.alien_image,    fresh.explosion_image, fresh.ship_image,     fresh.ship_firing_image,
      fresh.beam_images[0], fresh.beam_images[1],  fresh.beam_images[2], fresh.beam_images[3],
      fresh.beam_images[4], fresh.beam_images[5]};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    EXPECT_LE(handles[i], -2) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]);
  }
  EXPECT_EQ(fresh.player_x, 200);
  EXPECT_EQ(fresh.player_y, 200);
  EXPECT_EQ(fresh.level, 0);
  EXPECT_EQ(random_state(), 5825792u);
  EXPECT_EQ(screen_image().width, 499);
  EXPECT_EQ(screen_image().height, 415);
}

TEST_F(ShellTest, MissingImagesAreReportedWhenDrawnAndTheGameGoesOn) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("ailen-empty-" + std::to_string(getpid()));
  std::filesystem::create_directory(empty);
  std::filesystem::current_path(empty);
  GameState fresh;
  start_up(fresh, seeded(1));
  std::filesystem::current_path(previous);
  std::filesystem::remove(empty);
  EXPECT_EQ(fresh.alien_image, -1);
  EXPECT_EQ(fresh.beam_images[5], -1);

  fresh.player_y = 300;  // no beam
  EXPECT_EQ(play_frame(fresh), FrameEnd::played);
  EXPECT_EQ(play_frame(fresh), FrameEnd::played);
  // The alien and the ship, in each frame.
  EXPECT_EQ(errors, std::vector<unsigned>(4, kErrorInvalidHandle));
}

TEST_F(ShellTest, KeysMoveTheShipAndFireOnePressAtATime) {
  state.player_x = 200;
  state.player_y = 300;
  state.alien_exploding = 1;
  state.alien_x = 400;
  state.alien_y = 400;
  // A full ring: all 15 presses are taken within the frame's polls.
  type("wwxadddsW");
  key_ring().push({0, 72});  // an arrow key
  type("Sxxxa");
  EXPECT_EQ(play_frame(state), FrameEnd::played);
  EXPECT_EQ(state.player_x, 205);
  EXPECT_EQ(state.player_y, 310);
  EXPECT_EQ(state.firing, 1);
  EXPECT_EQ(state.poll_count, 0);
  EXPECT_EQ(state.key, "");
  EXPECT_TRUE(key_ring().empty());

  type("s");  // a shot that is out goes on counting
  play_frame(state);
  EXPECT_EQ(state.firing, 1);
  EXPECT_EQ(state.firing_timer, 1);
}

TEST_F(ShellTest, HeadsUpLineShowsHitsAndHealth) {
  state.alien_exploding = 1;
  state.alien_x = 400;
  state.alien_y = 400;
  state.player_y = 300;
  state.aliens_shot = 3;
  state.health = 47;
  play_frame(state);
  const std::vector<Pixel> frame = screen_pixels();
  clear_screen();
  print_text("ailens shot: 3 | health: 47 ", 1);
  const std::vector<Pixel> expected = screen_pixels();
  const std::size_t row_one = 16 * 499;
  EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + row_one, expected.begin()));
}

TEST_F(ShellTest, TheShipCoversTheBeamAndTheBeamCoversTheAlien) {
  state.alien_exploding = 1;
  state.alien_x = 220;
  state.alien_y = 220;
  state.player_x = 200;
  state.player_y = 200;
  play_frame(state);
  EXPECT_EQ(pixel_at(220, 220), beam_colour(1));

  state.player_x = state.player_y = 220;
  play_frame(state);
  EXPECT_EQ(pixel_at(220, 220), kShipColour);
}

TEST_F(ShellTest, AFrameEndedEarlyMakesNoPolls) {
  ship_facing_exploding_alien();
  state.health = 1;
  beam_about_to_strike();
  type("ws");
  EXPECT_EQ(play_frame(state), FrameEnd::ship_destroyed);
  EXPECT_EQ(pixel_at(205, 300), kBlack);  // the ship was not drawn either
  EXPECT_EQ(state.player_y, 300);

  state.health = 50;
  state.aliens_shot = 29;
  state.firing = 1;
  EXPECT_EQ(play_frame(state), FrameEnd::level_won);
  EXPECT_EQ(state.aliens_shot, 30);
  EXPECT_EQ(state.player_y, 300);
  EXPECT_EQ(state.firing, 0);
  EXPECT_FALSE(key_ring().empty());
}

class LevelFlowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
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

  // Then lets the test draw again: the layer refuses to while the program is ending.
  void run_to_the_end() {
    EXPECT_THROW(run_levels(state, host), ProgramEnded);
    reset_runtime_for_tests();
  }

  GameHost host;
  std::vector<std::string> events;
  int frame = 0;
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
