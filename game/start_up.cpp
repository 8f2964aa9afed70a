/*
 * Fills in what a GameState needs before the first level; run_game calls it once, ahead of
 * run_levels, which sets health, hits and the alien's pace itself.
 */
#include "game/start_up.h"

#include <cstddef>
#include <tuple>

#include "game/error_lines.h"
#include "game/pictures.h"
#include "game/screen_size.h"

// The loading loop counts by the state's array but also indexes the file names, so both need the
// same length.
static_assert(kBeamPictures.size() == std::tuple_size_v<decltype(GameState::beam_images)>);

void start_up(GameState& state, const GameHost& host) {
  open_screen(kScreenWidth, kScreenHeight, 32, error_line::kOpenScreen);
  // No result is tested: an image that failed to load is reported whenever it is drawn.
  state.alien_image = load_image(kAlienPicture);
  state.explosion_image = load_image(kExplosionPicture);
  state.ship_image = load_image(kShipPicture);
  state.ship_firing_image = load_image(kFiringShipPicture);
  for (std::size_t stage = 0; stage < state.beam_images.size(); ++stage) {
    state.beam_images[stage] = load_image(kBeamPictures[stage]);
  }
  state.player_x = 200;
  state.player_y = 200;
  // Tests whether a seed was given, not its value, so a host's seed of 0 is used too.
  seed_random(host.seed ? *host.seed : static_cast<double>(clock_seconds()));
}
