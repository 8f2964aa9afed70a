// ship.h: the player's ship and its shot, one step a frame.
#pragma once

#include "game/state.h"

// Draws the ship (its firing image while a shot is out) and runs the shot: a hit makes the alien
// explode, counts one alien shot and ends the shot; a shot ends anyway when `firing_timer`
// reaches 50. A hit leaves `firing_timer` at its count, so the next shot is shorter.
void update_ship(GameState& state);
