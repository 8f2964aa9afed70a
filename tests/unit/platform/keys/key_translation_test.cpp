// What key presses from the window put into the key ring, and which are window commands.
#include "platform/keys/key_translation.h"

#include <gtest/gtest.h>

namespace {

using Kind = KeyAction::Kind;

// One character as the window delivers it, and the action expected. Here Ctrl is already worked
// into the character: Ctrl+W arrives as 23, not as 'w' with a flag.
struct CharacterCase {
  const char* what;
  // Unsigned, so that 0xE9 stays 233 where a signed char would make it negative.
  unsigned char typed;
  Modifiers modifiers;
  Kind kind;
  std::uint8_t character;
  std::uint8_t scan_code;
};

class CharacterKeys : public ::testing::TestWithParam<CharacterCase> {};

// The character and scan code are compared only for a queued key; for the other kinds the row's
// zeros are not checked.
TEST_P(CharacterKeys, Translate) {
  const CharacterCase& c = GetParam();
  const KeyAction action = translate_character_key(c.typed, c.modifiers);
  EXPECT_EQ(action.kind, c.kind) << c.what;
  if (c.kind == Kind::queue) {
    EXPECT_EQ(action.press.character, c.character) << c.what;
    EXPECT_EQ(action.press.scan_code, c.scan_code) << c.what;
  }
}

// Same flag order as the fields of Modifiers: shift, ctrl, alt.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};
constexpr Modifiers kCtrlAlt{false, true, true};

// The scan code is worked back from the character, so 'w', 'W' and 23 with Ctrl all give 17.
// Enter, Backspace and Tab arrive as 13, 8 and 9, which in ASCII are also Ctrl+M, Ctrl+H and
// Ctrl+I; without Ctrl they must give their own keys' codes 28, 14 and 15. Delete arrives as 127
// but is queued as character 0. A character with no US key, such as 0xE9, is still queued, with
// scan code 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterKeys,
    ::testing::Values(
        CharacterCase{"w", 'w', kNone, Kind::queue, 'w', 17},
        // The library delivers the character typed, Caps Lock and Shift already combined.
        CharacterCase{"Shift+w", 'W', kShift, Kind::queue, 'W', 17},
        CharacterCase{"s", 's', kNone, Kind::queue, 's', 31},
        CharacterCase{"x", 'x', kNone, Kind::queue, 'x', 45},
        CharacterCase{"comma", ',', kNone, Kind::queue, ',', 51},
        CharacterCase{"double quote", '"', kShift, Kind::queue, '"', 40},
        CharacterCase{"blank", ' ', kNone, Kind::queue, ' ', 57},
        CharacterCase{"Enter", 13, kNone, Kind::queue, 13, 28},
        CharacterCase{"Backspace", 8, kNone, Kind::queue, 8, 14},
        CharacterCase{"Tab", 9, kNone, Kind::queue, 9, 15},
        CharacterCase{"Escape", 27, kNone, Kind::queue, 27, 1},
        CharacterCase{"Delete types nothing", 127, kNone, Kind::queue, 0, 83},
        CharacterCase{"Ctrl+W is character 23", 23, kCtrl, Kind::queue, 23, 17},
        CharacterCase{"Ctrl+1 has no control character", '1', kCtrl, Kind::nothing, 0, 0},
        CharacterCase{"Alt+w", 'w', kAlt, Kind::queue, 0, 17},
        CharacterCase{"Alt+Enter", 13, kAlt, Kind::toggle_full_screen, 0, 0},
        CharacterCase{"a non-US character", 0xE9, kNone, Kind::queue, 0xE9, 0}));

// Needs no field for the character: a special key that is queued always carries 0 there, and the
// test checks for that.
struct SpecialCase {
  SpecialKey key;
  Modifiers modifiers;
  Kind kind;
  std::uint8_t scan_code;
};

class SpecialKeys : public ::testing::TestWithParam<SpecialCase> {};

// Checks that a queued special key has character 0, which leaves its scan code as the only thing
// that identifies it.
TEST_P(SpecialKeys, Translate) {
  const SpecialCase& c = GetParam();
  const KeyAction action = translate_special_key(c.key, c.modifiers);
  EXPECT_EQ(action.kind, c.kind);
  if (c.kind == Kind::queue) {
    EXPECT_EQ(action.press.character, 0);
    EXPECT_EQ(action.press.scan_code, c.scan_code);
  }
}

// A command needs exactly its own modifiers: Ctrl+F11 slows down, but Ctrl+Alt+F11 is queued as
// 87, and F4 closes only with Alt. F1 to F10 have consecutive codes, 59 to 68, while F11 and F12
// are 87 and 88, so the code cannot be counted on from F1 past F10.
INSTANTIATE_TEST_SUITE_P(Table, SpecialKeys,
                         ::testing::Values(SpecialCase{SpecialKey::f1, kNone, Kind::queue, 59},
                                           SpecialCase{SpecialKey::f4, kNone, Kind::queue, 62},
                                           SpecialCase{SpecialKey::f4, kAlt, Kind::close, 0},
                                           SpecialCase{SpecialKey::f12, kNone, Kind::queue, 88},
                                           SpecialCase{SpecialKey::f11, kCtrl, Kind::slow_down, 0},
                                           SpecialCase{SpecialKey::f12, kCtrl, Kind::speed_up, 0},
                                           SpecialCase{SpecialKey::f11, kCtrlAlt, Kind::queue, 87},
                                           SpecialCase{SpecialKey::f10, kCtrl, Kind::queue, 68},
                                           SpecialCase{SpecialKey::up, kNone, Kind::queue, 72},
                                           SpecialCase{SpecialKey::left, kNone, Kind::queue, 75},
                                           SpecialCase{SpecialKey::right, kNone, Kind::queue, 77},
                                           SpecialCase{SpecialKey::down, kNone, Kind::queue, 80},
                                           SpecialCase{SpecialKey::insert, kNone, Kind::queue, 82},
                                           SpecialCase{SpecialKey::other, kNone, Kind::nothing,
                                                       0}));

}  // namespace
