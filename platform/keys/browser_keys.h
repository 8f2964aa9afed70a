// browser_keys.h: what a browser's key press means to the game, decided without a browser.
//
// A browser names each press by the text it types or by a key name (KeyboardEvent.key, in UTF-8)
// and reports the modifiers held; this turns that into the same key-ring entries and window
// commands as the desktop window's key presses.
#pragma once

#include <string_view>

#include "platform/keys/key_translation.h"

// Pause alone holds the game; Ctrl+Pause (which browsers name "Cancel") is Ctrl+Break.
bool is_pause_key(std::string_view key, Modifiers modifiers);
bool is_break_key(std::string_view key, Modifiers modifiers);

// Any other key: a character that the key types (Latin-1 or below; with Ctrl a letter becomes its
// control character), or a named key.
KeyAction translate_browser_key(std::string_view key, Modifiers modifiers);
