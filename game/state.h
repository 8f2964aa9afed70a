// state.h: the one record that holds the whole game.
//
// Every number is a 32-bit float, counters and flags too, and only ever holds a whole number;
// comparisons are made on the value as stored. Image handles are the platform's ImageHandle.
// Every field starts at 0 (strings empty); start-up and the code that owns a field change it.
#pragma once

#include <array>
#include <string>

#include "platform/layer.h"

struct GameState {
  // Images, loaded once at start-up.
  ImageHandle alien_image = 0;
  ImageHandle explosion_image = 0;
  ImageHandle ship_image = 0;
  ImageHandle ship_firing_image = 0;
  std::array<ImageHandle, 6> beam_images{};  // stages 1 to 6 at indices 0 to 5

  // The ship and the level.
  float player_x = 0;
  float player_y = 0;
  float health = 0;
  float aliens_shot = 0;
  float level = 0;
  float alien_step_delay = 0;
  std::string prompt_reply;  // filled at each prompt, never read

  // The alien.
  float alien_exploding = 0;
  float alien_present = 0;
  float spawn_side = 0;  // 0 left, 1 top, 2 right, 3 bottom
  float run_length = 0;
  float alien_x = 0;
  float alien_dir = 0;  // 0 right, 1 down, 2 left, 3 up
  float alien_y = 0;
  float turn_pending = 0;
  float step_tick = 0;
  float run_steps = 0;
  float explosion_timer = 0;

  // The alien's beam.
  float beam_locked = 0;
  float beam_active = 0;
  float beam_x = 0;
  float beam_y = 0;
  float beam_timer = 0;

  // The ship's shot.
  float firing = 0;
  float firing_timer = 0;

  // The keyboard.
  std::string key;  // result of the latest key poll
  float poll_count = 0;
};
