// shell.h: start-up, the frame loop and the flow from level to level.
#pragma once

#include <functional>
#include <optional>

#include "game/state.h"

enum class GameEnding { game_over, win };

// What a host may add to a run: its own seed, and a look at the run as it goes. The real game
// leaves every member empty; the replay tool numbers frames, feeds keys and traces through it.
// Every hook runs on the game thread.
struct GameHost {
  std::optional<double> seed;  // empty: seeded from the clock, as the game is
  std::function<void(const GameState&)> frame_begins;   // right before a frame's present_frame
  std::function<void(const GameState&)> frame_ended;    // after every frame, one ended early too
  std::function<void(const GameState&)> level_started;  // at a level start, right after `level`
                                                        // was raised (1 to 6)
  std::function<void(GameEnding)> ending_reached;       // before the end screen is drawn
};

// Opens the screen, loads the ten images, places the ship at (200, 200) and seeds the random
// numbers. Fields it does not name keep their values.
void start_up(GameState& state, const GameHost& host);

enum class FrameEnd { played, ship_destroyed, level_won };

// One pass of the frame loop: present the previous picture, clear, heads-up line, the three actor
// steps, the level-won test and exactly 100 key polls (none when the frame ends early).
FrameEnd play_frame(GameState& state);

// Plays frames until the level is won (true) or the ship is destroyed (false).
bool play_level(GameState& state, const GameHost& host = {});

// From the next level start to an end screen and end_program. A level start sets only `health`,
// `aliens_shot`, `level` and `alien_step_delay`; everything else carries over.
[[noreturn]] void run_levels(GameState& state, const GameHost& host);

// The whole game: start-up, then the levels. Runs on the game thread; never returns.
[[noreturn]] void run_game(const GameHost& host = {});
