// sound_switch.h: the switch of a program's sound, which the mute key (F9) turns. The platform
// makes no sound; a program that does puts its switch here before its threads start.
#pragma once

#include <functional>

// Turns the sound off or on; returns true when it is on afterwards.
using SoundSwitch = std::function<bool()>;

// Program start, before the threads start. Empty: the program has no sound, and the mute key is
// a key like any other.
void set_sound_switch(SoundSwitch sound_switch);
bool has_sound_switch();
// Display thread. Returns true when the sound is on afterwards.
bool turn_sound_switch();

// What the notice says after the mute key: "sound on" or "sound off".
const char* sound_notice_text(bool on);
