// alien.h: the alien's step of a frame.
#pragma once

#include "game/state.h"

// Spawns an alien at a random edge when none is present, serves a pending turn, walks it one
// pixel every `alien_step_delay` frames, draws it (or its explosion), times the explosion and
// marks the alien absent once it is far enough off the screen. Nothing happens but the drawing
// and the explosion's count while the alien explodes.
void update_alien(GameState& state);
