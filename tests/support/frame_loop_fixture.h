// frame_loop_fixture.h: the game's tests that run whole frames, prompts and level starts. The game
// thread and the housekeeping thread in one: every pause of the game runs a housekeeping cycle, so
// presentation hand-overs complete as they would with both threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/keys/keys.h"
#include "platform/program/housekeeping.h"
#include "support/drain_key_ring.h"
#include "support/fake_clock.h"
#include "support/game_fixture.h"

// Thrown from the clock once the program is ending, so that a test gets its thread back from
// end_program, which otherwise waits for the process to end.
struct ProgramEnded {};

class FrameLoopFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    drain_key_ring();
    clock->on_sleep([this](std::int64_t) {
      if (close_requested()) throw ProgramEnded{};
      housekeeping_cycle(cycle_++);
    });
  }

  void TearDown() override {
    drain_key_ring();
    GameFixture::TearDown();
  }

  static void type(std::string_view keys) {
    for (const char key : keys) key_ring().push({static_cast<std::uint8_t>(key), 0});
  }

  static std::vector<Pixel> screen_pixels() {
    std::lock_guard lock(screen_mutex());
    return screen_image().pixels;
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
