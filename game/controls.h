// controls.h: the five keys that steer the game, as poll_key gives them. Each is one exact,
// case-sensitive text; the page's touch controls, gamepads and help take them from here too, by
// the name a browser gives the key (KeyboardEvent.key), which the page hands to web_key.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view kUpKey = "w";
inline constexpr std::string_view kDownKey = "x";
inline constexpr std::string_view kLeftKey = "a";
inline constexpr std::string_view kRightKey = "d";
inline constexpr std::string_view kFireKey = "s";

// Each control by the name the page gives it, with its key.
struct Control {
  std::string_view name;
  std::string_view key;          // as poll_key gives it
  std::string_view browser_key;  // the browser's name of the key that gives it ("ArrowUp")
};

// A control on a letter, which a browser names by the letter itself.
constexpr Control letter_control(std::string_view name, std::string_view letter) {
  return {name, letter, letter};
}

inline constexpr std::array<Control, 5> kControls{{
    letter_control("up", kUpKey),
    letter_control("down", kDownKey),
    letter_control("left", kLeftKey),
    letter_control("right", kRightKey),
    letter_control("fire", kFireKey),
}};
