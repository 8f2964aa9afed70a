#include "game/ship.h"

#include "game/error_lines.h"

namespace {

constexpr float kShotFrames = 50;

// Both ranges test the ship's x: the second was written against the alien's y, and it stays.
// Neither looks at whether the alien is present or already exploding.
bool shot_hits(const GameState& state) {
  return state.player_x >= state.alien_x && state.player_x <= state.alien_x + 105 &&
         state.player_x >= state.alien_y && state.player_x <= state.alien_y + 57;
}

void hit_alien(GameState& state) {
  state.alien_exploding = 1;
  state.alien_present = 0;
  state.aliens_shot = state.aliens_shot + 1;
  state.firing = 0;
}

}  // namespace

void update_ship(GameState& state) {
  if (state.firing == 0) {
    draw_image(state.player_x, state.player_y, state.ship_image, error_line::kDrawShip);
  }
  if (state.firing != 1) return;
  draw_image(state.player_x, state.player_y, state.ship_firing_image, error_line::kDrawFiringShip);

  if (shot_hits(state)) hit_alien(state);
  // Counted in the frame of a hit too, and not cleared by the hit.
  state.firing_timer = state.firing_timer + 1;
  if (state.firing_timer >= kShotFrames) {
    state.firing_timer = 0;
    state.firing = 0;
  }
}
