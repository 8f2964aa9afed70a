// controls.h: the five keys that steer the game, as poll_key gives them. Each is one exact,
// case-sensitive text; the page's touch controls and its help take them from here too.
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
  std::string_view key;
};
inline constexpr std::array<Control, 5> kControls{{
    {"up", kUpKey},
    {"down", kDownKey},
    {"left", kLeftKey},
    {"right", kRightKey},
    {"fire", kFireKey},
}};
