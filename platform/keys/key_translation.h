// key_translation.h: what a key press from the window means, decided without a window.
//
// The window layer reports a press either as the character it typed (with the modifiers held) or
// as a key that types none; this turns it into a key-ring entry or a window command.
#pragma once

#include <cstdint>

#include "platform/keys/keys.h"
#include "platform/keys/named_keys.h"

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

struct KeyAction {
  // slow_down and speed_up: Ctrl+F11 and Ctrl+F12, one rung of the frame pace's ladder.
  // switch_sound: F9, which turns a program's sound off and on; in a program without sound it is
  // queued as `press`, as any key that types nothing.
  enum class Kind { queue, nothing, toggle_full_screen, close, slow_down, speed_up, switch_sound };
  Kind kind = Kind::nothing;
  KeyPress press;  // for Kind::queue and Kind::switch_sound
};

// The usual PC set-1 scan code of the key that types `character` on a US layout; 0 if none.
std::uint8_t scan_code_for_character(unsigned char character);

// A key that typed `character` (the window library has already applied Shift, Caps Lock and the
// layout; with Ctrl held, a letter arrives as its control character).
KeyAction translate_character_key(unsigned char character, Modifiers modifiers);

// A key that types no character.
KeyAction translate_special_key(SpecialKey key, Modifiers modifiers);
