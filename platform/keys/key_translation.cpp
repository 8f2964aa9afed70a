/*
 * Decides what a key press means and returns it as a KeyAction, keeping no state between calls.
 * Typed characters get their scan code from the US-layout tables below, while keys without a
 * character get theirs from kSpecialKeys. Window commands are picked out first, and what remains
 * becomes a ring entry. An entry with character 0 reaches the game through poll_key as a 0
 * followed by the scan code.
 */
#include "platform/keys/key_translation.h"

#include <array>
#include <cctype>

#include "platform/keys/character_codes.h"

namespace {

constexpr std::uint8_t kScanEscape = 1;
constexpr std::uint8_t kScanBackspace = 14;
constexpr std::uint8_t kScanTab = 15;
constexpr std::uint8_t kScanEnter = 28;
constexpr std::uint8_t kScanDelete = 83;

// Set-1 scan codes by unshifted US-layout character; shifted characters map through kShifted.
struct ScanEntry {
  char character;
  std::uint8_t scan_code;
};
constexpr std::array<ScanEntry, 48> kUnshifted{{
    {'1', 2},  {'2', 3},  {'3', 4},   {'4', 5},  {'5', 6},   {'6', 7},  {'7', 8},  {'8', 9},
    {'9', 10}, {'0', 11}, {'-', 12},  {'=', 13}, {'q', 16},  {'w', 17}, {'e', 18}, {'r', 19},
    {'t', 20}, {'y', 21}, {'u', 22},  {'i', 23}, {'o', 24},  {'p', 25}, {'[', 26}, {']', 27},
    {'a', 30}, {'s', 31}, {'d', 32},  {'f', 33}, {'g', 34},  {'h', 35}, {'j', 36}, {'k', 37},
    {'l', 38}, {';', 39}, {'\'', 40}, {'`', 41}, {'\\', 43}, {'z', 44}, {'x', 45}, {'c', 46},
    {'v', 47}, {'b', 48}, {'n', 49},  {'m', 50}, {',', 51},  {'.', 52}, {'/', 53}, {' ', 57},
}};
// Paired by index with kShiftedBase, so both must keep the same length and order: '!' at 0 leads
// to '1', scan code 2.
constexpr char kShifted[] = "!@#$%^&*()_+{}:\"~|<>?";
constexpr char kShiftedBase[] = "1234567890-=[];'`\\,./";

std::uint8_t scan_code_of_unshifted(char character) {
  for (const ScanEntry& entry : kUnshifted) {
    if (entry.character == character) return entry.scan_code;
  }
  return 0;
}

KeyAction queue(std::uint8_t character, std::uint8_t scan_code) {
  return {KeyAction::Kind::queue, KeyPress{character, scan_code}};
}

}  // namespace

std::uint8_t scan_code_for_character(unsigned char character) {
  // Must precede the Ctrl+letter range: Backspace, Tab and Enter are 8, 9 and 13 in ASCII, which
  // would otherwise give the places of h, i and m.
  switch (character) {
    case kBackspace:
      return kScanBackspace;
    case kTab:
      return kScanTab;
    case kEnter:
      return kScanEnter;
    case kEscape:
      return kScanEscape;
    default:
      break;
  }
  // Ctrl+C arrives as 3, becomes 'c' and gives 46.
  if (character >= 1 && character <= 26)
    return scan_code_of_unshifted(static_cast<char>('a' + character - 1));
  if (std::isupper(character))
    return scan_code_of_unshifted(static_cast<char>(std::tolower(character)));
  for (int i = 0; kShifted[i] != '\0'; ++i) {
    if (kShifted[i] == static_cast<char>(character)) return scan_code_of_unshifted(kShiftedBase[i]);
  }
  return scan_code_of_unshifted(static_cast<char>(character));
}

KeyAction translate_character_key(unsigned char character, Modifiers modifiers) {
  // Alt drops the character and keeps the place: Alt+x queues 0 with 45.
  if (modifiers.alt) {
    if (character == kEnter) return {KeyAction::Kind::toggle_full_screen, {}};
    return queue(0, scan_code_for_character(character));
  }
  // Tested before Ctrl, whose rule for characters from 32 up would swallow Ctrl+Delete.
  if (character == kDelete) return queue(0, kScanDelete);
  // With Ctrl held only control characters are typed; Ctrl+1 and the like type nothing.
  if (modifiers.ctrl && character >= 32) return {KeyAction::Kind::nothing, {}};
  return queue(character, scan_code_for_character(character));
}

KeyAction translate_special_key(SpecialKey key, Modifiers modifiers) {
  if (key == SpecialKey::f4 && modifiers.alt) return {KeyAction::Kind::close, {}};
  // With Alt held as well, F11 and F12 are queued as ordinary keys.
  if (modifiers.ctrl && !modifiers.alt) {
    if (key == SpecialKey::f11) return {KeyAction::Kind::slow_down, {}};
    if (key == SpecialKey::f12) return {KeyAction::Kind::speed_up, {}};
  }
  const SpecialKeyFacts* facts = facts_of(key);
  if (facts == nullptr) return {KeyAction::Kind::nothing, {}};
  // Shift is not tested, so Shift+F9 switches the sound too.
  if (key == SpecialKey::f9 && !modifiers.ctrl && !modifiers.alt) {
    return {KeyAction::Kind::switch_sound, KeyPress{0, facts->scan_code}};
  }
  return queue(0, facts->scan_code);
}
