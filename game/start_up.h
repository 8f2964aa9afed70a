// start_up.h: the game's start-up, before the first level.
#pragma once

#include "game/game_host.h"
#include "game/state.h"

// Opens the screen, loads the ten images, places the ship at (200, 200) and seeds the random
// numbers (with the host's seed, if it has one). Fields it does not name keep their values.
void start_up(GameState& state, const GameHost& host);
