// game_host.h: what a host may add to a run of the game.
#pragma once

#include <functional>
#include <optional>

#include "game/state.h"

enum class GameEnding { game_over, win };

// Its own seed, and a look at the run as it goes. The real game leaves every member empty; the
// replay tool numbers frames, feeds keys and traces through it. Every hook runs on the game
// thread.
struct GameHost {
  std::optional<double> seed;  // empty: seeded from the clock, as the game is
  std::function<void(const GameState&)> frame_begins;   // right before a frame's present_frame
  std::function<void(const GameState&)> frame_ended;    // after every frame, one ended early too
  std::function<void(const GameState&)> level_started;  // at a level start, right after `level`
                                                        // was raised (1 to 6)
  std::function<void(GameEnding)> ending_reached;       // before the end screen is drawn
};
