// browser_keys.h: what a browser's key press means to the game, decided without a browser.
//
// A browser names each press by the text it types or by a key name (KeyboardEvent.key, in UTF-8)
// and reports the modifiers held; this turns that into the same key-ring entries and window
// commands as the desktop window's key presses.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keys/key_translation.h"

// Pause alone holds the game; Ctrl+Pause (which browsers name "Cancel") is Ctrl+Break.
bool is_pause_key(std::string_view key, Modifiers modifiers);
bool is_break_key(std::string_view key, Modifiers modifiers);

// Any other key: a character that the key types (Latin-1 or below; with Ctrl a letter becomes its
// control character), or a named key.
KeyAction translate_browser_key(std::string_view key, Modifiers modifiers);

// The key that types no character that a browser's name (KeyboardEvent.key) names, or
// SpecialKey::other.
SpecialKey browser_special_key(std::string_view key);

// A key's place by the name a browser gives the place (KeyboardEvent.code: "KeyW", "Digit1",
// "Comma", whatever the layout types there): the scan code of the key of the main block in that
// place, as for the character a US layout types there; 0 for any other place.
std::uint8_t browser_key_place(std::string_view code);
