// play_level.h: the frame loop, which plays one level.
#pragma once

#include "game/game_host.h"
#include "game/state.h"

enum class FrameEnd { played, ship_destroyed, level_won };

// One pass of the frame loop: present the previous picture, clear, heads-up line, the three actor
// steps, the level-won test and exactly 100 key polls (none when the frame ends early).
FrameEnd play_frame(GameState& state);

// Plays frames until the level is won (true) or the ship is destroyed (false).
bool play_level(GameState& state, const GameHost& host = {});
