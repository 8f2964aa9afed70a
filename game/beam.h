// beam.h: the alien's beam, one step a frame.
#pragma once

#include "game/state.h"

// Starts a beam where the alien stands when it is in range of the ship (both ranges are tested
// on the alien's x), plays the beam's six images for 40 frames each, and in the last 40 frames
// strikes a ship that is in line with it horizontally. Returns true only in the frame in which a
// strike leaves `health` at 0 or below: the frame must then end at once.
bool update_beam(GameState& state);
