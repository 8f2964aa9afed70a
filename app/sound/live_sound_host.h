// live_sound_host.h: a run heard as it plays: the host's hooks with the live sound's look added
// after every frame and at every level start, on the game thread.
#pragma once

#include "app/sound/live_sound.h"
#include "game/game_host.h"

// `host` with its own hooks kept, each called before the sound looks.
GameHost heard_by(LiveSound& sound, GameHost host);
