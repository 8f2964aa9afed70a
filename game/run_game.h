// run_game.h: the whole game, from start-up through the levels to an end screen.
#pragma once

#include "game/game_host.h"
#include "game/state.h"

// From the next level start to an end screen and end_program. A level start sets only `health`,
// `aliens_shot`, `level` and `alien_step_delay`; everything else carries over.
[[noreturn]] void run_levels(GameState& state, const GameHost& host);

// The whole game: start-up, then the levels. Runs on the game thread; never returns.
[[noreturn]] void run_game(const GameHost& host = {});
