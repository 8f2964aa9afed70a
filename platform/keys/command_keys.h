// command_keys.h: the keys the platform answers itself rather than handing them to the game, as
// the programs' help names them. Each chord is written as a key's browser name (named_keys.h,
// browser_keys.h) after its modifiers, Break being Ctrl+Pause as on a PC keyboard, so that the
// unit tests hand every chord to translate_browser_key and see it do what is said here.
#pragma once

#include <array>
#include <string_view>

struct CommandKey {
  std::string_view name;   // what the page knows it by: "slower"
  std::string_view chord;  // "Ctrl+F11"
  std::string_view does;
};

inline constexpr std::array<CommandKey, 7> kCommandKeys{{
    {"pause", "Pause", "hold the game until the next key"},
    {"slower", "Ctrl+F11", "slow the game down"},
    {"faster", "Ctrl+F12", "speed the game up"},
    {"sound", "F9", "turn the sound off and on (with --sound)"},
    {"fullScreen", "Alt+Enter", "full screen, in four placements, then the window again"},
    {"close", "Alt+F4", "end the game, as closing the window does"},
    {"break", "Ctrl+Break", "end the game, as closing the window does"},
}};
