#include "platform/keys/browser_keys.h"

#include <array>
#include <cctype>
#include <optional>

#include "platform/keys/character_codes.h"

namespace {

struct NamedCharacter {
  std::string_view name;
  unsigned char character;
};
constexpr std::array<NamedCharacter, 5> kNamedCharacters{{
    {"Enter", kEnter},
    {"Backspace", kBackspace},
    {"Tab", kTab},
    {"Escape", kEscape},
    {"Delete", kDelete},
}};

// The places of the main block that a browser names by the US layout's character there, but
// for letters ("KeyA") and digits ("Digit1").
constexpr std::array<NamedCharacter, 12> kNamedPlaces{{
    {"Minus", '-'},
    {"Equal", '='},
    {"BracketLeft", '['},
    {"BracketRight", ']'},
    {"Semicolon", ';'},
    {"Quote", '\''},
    {"Backquote", '`'},
    {"Backslash", '\\'},
    {"Comma", ','},
    {"Period", '.'},
    {"Slash", '/'},
    {"Space", ' '},
}};

// The character a US layout types unshifted at the place a browser names `code`, or 0.
unsigned char us_character_at(std::string_view code) {
  const auto named = [&](std::string_view prefix, char first, char last) -> unsigned char {
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return 0;
    const char c = code.back();
    return c >= first && c <= last ? static_cast<unsigned char>(c) : 0;
  };
  if (const unsigned char letter = named("Key", 'A', 'Z')) {
    return static_cast<unsigned char>(std::tolower(letter));
  }
  if (const unsigned char digit = named("Digit", '0', '9')) return digit;
  for (const NamedCharacter& place : kNamedPlaces) {
    if (place.name == code) return place.character;
  }
  return 0;
}

// The one character a key's UTF-8 text stands for, if it is a single code point below 256.
std::optional<unsigned char> single_latin1_character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.size() == 1 && byte(0) < 0x80) return byte(0);
  // Two-byte sequences that start with 0xC2 or 0xC3 encode U+0080 to U+00FF.
  if (text.size() == 2 && (byte(0) == 0xC2 || byte(0) == 0xC3) && (byte(1) & 0xC0) == 0x80) {
    return static_cast<unsigned char>(((byte(0) & 0x03) << 6) | (byte(1) & 0x3F));
  }
  return std::nullopt;
}

}  // namespace

bool is_pause_key(std::string_view key, Modifiers modifiers) {
  return key == "Pause" && !modifiers.ctrl;
}

bool is_break_key(std::string_view key, Modifiers modifiers) {
  return key == "Cancel" || (key == "Pause" && modifiers.ctrl);
}

KeyAction translate_browser_key(std::string_view key, Modifiers modifiers) {
  if (const std::optional<unsigned char> typed = single_latin1_character(key)) {
    unsigned char character = *typed;
    // A desktop window hands over Ctrl+letter as the control character; a browser as the letter.
    if (modifiers.ctrl && std::isalpha(character)) character &= 0x1F;
    return translate_character_key(character, modifiers);
  }
  for (const NamedCharacter& named : kNamedCharacters) {
    if (named.name == key) return translate_character_key(named.character, modifiers);
  }
  return translate_special_key(browser_special_key(key), modifiers);
}

SpecialKey browser_special_key(std::string_view key) {
  for (const SpecialKeyFacts& special : kSpecialKeys) {
    if (special.browser_name == key) return special.key;
  }
  return SpecialKey::other;
}

std::uint8_t browser_key_place(std::string_view code) {
  const unsigned char character = us_character_at(code);
  return character == 0 ? 0 : scan_code_for_character(character);
}
