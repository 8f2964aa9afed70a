#include "game/start_up.h"

#include <cstddef>
#include <string>

#include "game/error_lines.h"
#include "game/screen_size.h"

void start_up(GameState& state, const GameHost& host) {
  open_screen(kScreenWidth, kScreenHeight, 32, error_line::kOpenScreen);
  // No result is tested: an image that failed to load is reported whenever it is drawn.
  state.alien_image = load_image("ailen.png");
  state.explosion_image = load_image("alienexp.png");
  state.ship_image = load_image("shot.png");
  state.ship_firing_image = load_image("shot2.png");
  for (std::size_t stage = 0; stage < state.beam_images.size(); ++stage) {
    state.beam_images[stage] = load_image("beam" + std::to_string(stage + 1) + ".png");
  }
  state.player_x = 200;
  state.player_y = 200;
  seed_random(host.seed ? *host.seed : static_cast<double>(clock_seconds()));
}
