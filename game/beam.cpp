#include "game/beam.h"

#include <cstddef>

#include "game/error_lines.h"

namespace {

// The frames of `beam_timer` in which each of the six images is shown, bounds inclusive.
struct Band {
  float first;
  float last;
};
constexpr Band kBands[] = {{0, 40}, {41, 80}, {81, 120}, {121, 160}, {161, 200}, {201, 240}};
constexpr std::size_t kStrikeBand = 5;
constexpr float kBeamEnd = 241;

// Both ranges test the alien's x: the second was written against the ship's y, and it stays.
bool in_trigger_range(const GameState& state) {
  return state.alien_x >= state.player_x && state.alien_x <= state.player_x + 41 &&
         state.alien_x >= state.player_y && state.alien_x <= state.player_y + 45;
}

void start(GameState& state) {
  state.beam_active = 1;
  state.beam_x = state.alien_x;
  state.beam_y = state.alien_y;
  state.beam_locked = 1;
}

void stop(GameState& state) {
  state.beam_active = 0;
  state.beam_timer = 0;
  state.beam_locked = 0;
}

// Only the beam's x is tested; its y takes no part.
bool ship_in_line(const GameState& state) {
  return state.beam_x >= state.player_x && state.beam_x <= state.player_x + 41;
}

}  // namespace

bool update_beam(GameState& state) {
  if (state.beam_locked == 0 && in_trigger_range(state)) start(state);
  if (state.beam_active != 1) return false;

  state.beam_timer = state.beam_timer + 1;
  for (std::size_t band = 0; band < std::size(kBands); ++band) {
    if (state.beam_timer < kBands[band].first || state.beam_timer > kBands[band].last) continue;
    draw_image(state.beam_x, state.beam_y, state.beam_images[band], error_line::kDrawBeam);
    if (band == kStrikeBand && ship_in_line(state)) {
      state.health = state.health - 1;
      stop(state);
      if (state.health <= 0) return true;
    }
  }
  if (state.beam_timer >= kBeamEnd) stop(state);
  return false;
}
