// held_controls.h: the game's controls as the platform holds and repeats them (held_keys.h), for
// the programs that hold them: ailen with --controls arcade, and the page.
#pragma once

#include "game/controls.h"
#include "platform/keys/held_keys.h"

inline HeldControls game_held_controls() {
  return {kUpKey.front(), kDownKey.front(), kLeftKey.front(), kRightKey.front(), kFireKey.front()};
}
