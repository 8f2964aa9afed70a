// named_keys.h: the keys that type no character, each once with what it is known by: its PC
// set-1 scan code, which poll_key hands the game after a 0, and the name a browser gives it
// (KeyboardEvent.key). A window system's own code for each lives in its backend, keyed by
// SpecialKey (platform/glut/keyboard.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class SpecialKey {
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  left,
  up,
  right,
  down,
  page_up,
  page_down,
  home,
  end,
  insert,
  other,  // a key that types nothing and has no scan code of its own here
};

struct SpecialKeyFacts {
  SpecialKey key;
  std::uint8_t scan_code;
  std::string_view browser_name;
};

inline constexpr std::array<SpecialKeyFacts, 21> kSpecialKeys{{
    {SpecialKey::f1, 59, "F1"},
    {SpecialKey::f2, 60, "F2"},
    {SpecialKey::f3, 61, "F3"},
    {SpecialKey::f4, 62, "F4"},
    {SpecialKey::f5, 63, "F5"},
    {SpecialKey::f6, 64, "F6"},
    {SpecialKey::f7, 65, "F7"},
    {SpecialKey::f8, 66, "F8"},
    {SpecialKey::f9, 67, "F9"},
    {SpecialKey::f10, 68, "F10"},
    {SpecialKey::f11, 87, "F11"},
    {SpecialKey::f12, 88, "F12"},
    {SpecialKey::left, 75, "ArrowLeft"},
    {SpecialKey::up, 72, "ArrowUp"},
    {SpecialKey::right, 77, "ArrowRight"},
    {SpecialKey::down, 80, "ArrowDown"},
    {SpecialKey::page_up, 73, "PageUp"},
    {SpecialKey::page_down, 81, "PageDown"},
    {SpecialKey::home, 71, "Home"},
    {SpecialKey::end, 79, "End"},
    {SpecialKey::insert, 82, "Insert"},
}};

// The facts of `key`, or nullptr for SpecialKey::other.
constexpr const SpecialKeyFacts* facts_of(SpecialKey key) {
  for (const SpecialKeyFacts& facts : kSpecialKeys) {
    if (facts.key == key) return &facts;
  }
  return nullptr;
}

// Every key but `other` is in the table, once.
static_assert([] {
  for (int key = 0; key < static_cast<int>(SpecialKey::other); ++key) {
    int found = 0;
    for (const SpecialKeyFacts& facts : kSpecialKeys) found += static_cast<int>(facts.key) == key;
    if (found != 1) return false;
  }
  return facts_of(SpecialKey::other) == nullptr;
}());
