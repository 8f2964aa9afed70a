// game_fixture.h: a screen and ten one-pixel images of distinct colours for the game's tests, so
// a test can tell which image was drawn where by looking at one screen pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "game/screen_size.h"
#include "game/state.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"
#include "support/call_line.h"
#include "support/scoped_random_generator.h"

class GameFixture : public ::testing::Test {
 protected:
  static constexpr Pixel kAlienColour = 0xFF100000;
  static constexpr Pixel kExplosionColour = 0xFF200000;
  static constexpr Pixel kShipColour = 0xFF300000;
  static constexpr Pixel kShipFiringColour = 0xFF400000;
  // Stage n of the beam is 0xFF00n000.
  static constexpr Pixel beam_colour(int stage) { return 0xFF000000 | Pixel(stage) << 12; }
  static constexpr Pixel kBlack = 0xFF000000;

  void SetUp() override {
    reset_runtime_for_tests();
    reset_presentation_for_tests();
    reset_screen_for_tests();
    set_error_handler([this](const RuntimeError& error) {
      errors.push_back(error.number);
      return true;
    });
    open_screen(kScreenWidth, kScreenHeight, 32, kCallLine);
    clear_screen();
    state.alien_image = one_pixel_image(kAlienColour);
    state.explosion_image = one_pixel_image(kExplosionColour);
    state.ship_image = one_pixel_image(kShipColour);
    state.ship_firing_image = one_pixel_image(kShipFiringColour);
    for (std::size_t stage = 0; stage < state.beam_images.size(); ++stage) {
      state.beam_images[stage] = one_pixel_image(beam_colour(static_cast<int>(stage) + 1));
    }
  }

  void TearDown() override {
    reset_runtime_for_tests();
    reset_presentation_for_tests();
    reset_screen_for_tests();
  }

  static ImageHandle one_pixel_image(Pixel colour) { return add_image(Image{1, 1, {colour}}); }

  static Pixel pixel_at(float x, float y) {
    const Image& screen = screen_image();
    return screen.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) +
                         static_cast<std::size_t>(x)];
  }

  GameState state;
  std::vector<unsigned> errors;     // numbers of the run-time errors raised
  ScopedRandomGenerator generator;  // the one the game draws from, in its program-start state
};
