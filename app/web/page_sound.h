// page_sound.h: the page's game heard: the soundtrack of the game so far, which the page saves
// as ailen-replay --soundtrack writes a recording's, and its live sound, which the page's audio
// worklet plays (the exports are in page_contract.h).
#pragma once

#include <cstdint>
#include <functional>

#include "game/game_host.h"

// `host` with the page's sound looking on after its own hooks; `frames_played()` gives the frames
// of the run so far. On the page's only thread, as every hook.
GameHost with_page_sound(GameHost host, std::function<std::int64_t()> frames_played);

// The mute key's switch (ProgramSetup::sound_switch): the page's Sound button, turned as a click
// turns it; whether the sound is on afterwards.
bool switch_page_sound();
