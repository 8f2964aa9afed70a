#include "platform/run_control/sound_switch.h"

#include <utility>

namespace {

// Set before the threads start, and only called afterwards.
SoundSwitch program_sound_switch;

}  // namespace

void set_sound_switch(SoundSwitch sound_switch) {
  program_sound_switch = std::move(sound_switch);
}

bool has_sound_switch() {
  return static_cast<bool>(program_sound_switch);
}

bool turn_sound_switch() {
  return program_sound_switch && program_sound_switch();
}

const char* sound_notice_text(bool on) {
  return on ? "sound on" : "sound off";
}
