// What a browser's key presses put into the key ring, and which are commands of the page.
#include "platform/keys/browser_keys.h"

#include <gtest/gtest.h>

namespace {

using Kind = KeyAction::Kind;

// The flags are in the order shift, ctrl, alt.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

// One key press and what must come of it. The character and scan code are compared only when the
// kind is queue, so the rows for commands and ignored keys leave both at 0.
struct BrowserCase {
  const char* key;  // KeyboardEvent.key as UTF-8
  Modifiers modifiers;
  Kind kind;
  std::uint8_t character;
  std::uint8_t scan_code;
};

class BrowserKeys : public ::testing::TestWithParam<BrowserCase> {};

// Translates one row's key. The press is looked at only for a queued key, because no other kind
// puts anything into the ring.
TEST_P(BrowserKeys, TranslateAsTheDesktopWindowDoes) {
  const BrowserCase& c = GetParam();
  const KeyAction action = translate_browser_key(c.key, c.modifiers);
  EXPECT_EQ(action.kind, c.kind) << c.key;
  if (c.kind == Kind::queue) {
    EXPECT_EQ(action.press.character, c.character) << c.key;
    EXPECT_EQ(action.press.scan_code, c.scan_code) << c.key;
  }
}

// Each row runs as a test of its own. A key that types a character queues it with its scan code,
// and one that types none queues character 0, so the scan code alone tells Home (71) from End
// (79). Ctrl with a letter gives the letter's low five bits: 'w' is 119 and 'W' is 87, and both
// leave 23, while the scan code stays 17. Alt drops the character and keeps the scan code. For the
// two-byte text C3 A9, the low bits 3 and 0x29 join to 3 * 64 + 41 = 233, which is 0xE9; the
// three-byte text is U+20AC, too large for one byte.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowserKeys,
    ::testing::Values(BrowserCase{"w", kNone, Kind::queue, 'w', 17},
                      // The browser has combined Shift and Caps Lock into the text already.
                      BrowserCase{"W", kShift, Kind::queue, 'W', 17},
                      BrowserCase{" ", kNone, Kind::queue, ' ', 57},
                      BrowserCase{",", kNone, Kind::queue, ',', 51},
                      BrowserCase{"Enter", kNone, Kind::queue, 13, 28},
                      BrowserCase{"Backspace", kNone, Kind::queue, 8, 14},
                      BrowserCase{"Tab", kNone, Kind::queue, 9, 15},
                      BrowserCase{"Escape", kNone, Kind::queue, 27, 1},
                      BrowserCase{"Delete", kNone, Kind::queue, 0, 83},
                      // A browser names Ctrl+W by its letter; the ring gets character 23.
                      BrowserCase{"w", kCtrl, Kind::queue, 23, 17},
                      BrowserCase{"W", {true, true, false}, Kind::queue, 23, 17},
                      BrowserCase{"1", kCtrl, Kind::nothing, 0, 0},
                      BrowserCase{"w", kAlt, Kind::queue, 0, 17},
                      BrowserCase{"Enter", kAlt, Kind::toggle_full_screen, 0, 0},
                      BrowserCase{"F4", kAlt, Kind::close, 0, 0},
                      BrowserCase{"F1", kNone, Kind::queue, 0, 59},
                      BrowserCase{"F11", kCtrl, Kind::slow_down, 0, 0},
                      BrowserCase{"F12", kCtrl, Kind::speed_up, 0, 0},
                      BrowserCase{"ArrowUp", kNone, Kind::queue, 0, 72},
                      BrowserCase{"Insert", kNone, Kind::queue, 0, 82},
                      // Every other key a browser names, by its KeyboardEvent.key spelling.
                      BrowserCase{"ArrowLeft", kNone, Kind::queue, 0, 75},
                      BrowserCase{"ArrowRight", kNone, Kind::queue, 0, 77},
                      BrowserCase{"ArrowDown", kNone, Kind::queue, 0, 80},
                      BrowserCase{"PageUp", kNone, Kind::queue, 0, 73},
                      BrowserCase{"PageDown", kNone, Kind::queue, 0, 81},
                      BrowserCase{"Home", kNone, Kind::queue, 0, 71},
                      BrowserCase{"End", kNone, Kind::queue, 0, 79},
                      BrowserCase{"F10", kNone, Kind::queue, 0, 68},
                      // U+00E9 in UTF-8 is the Latin-1 character 0xE9, as a desktop window types.
                      BrowserCase{"\xC3\xA9", kNone, Kind::queue, 0xE9, 0},
                      // Beyond Latin-1, modifiers alone and keys browsers cannot name: nothing.
                      BrowserCase{"\xE2\x82\xAC", kNone, Kind::nothing, 0, 0},
                      BrowserCase{"Shift", kShift, Kind::nothing, 0, 0},
                      BrowserCase{"Unidentified", kNone, Kind::nothing, 0, 0},
                      BrowserCase{"", kNone, Kind::nothing, 0, 0}));

// Pause and break share the key name "Pause", and Ctrl decides between them, so a press is never
// both. "Cancel" with Ctrl is a second name for break, while Ctrl+C is not a break and stays an
// ordinary key.
TEST(BrowserKeys, PauseHoldsAndCtrlPauseBreaks) {
  EXPECT_TRUE(is_pause_key("Pause", kNone));
  EXPECT_FALSE(is_break_key("Pause", kNone));
  EXPECT_TRUE(is_break_key("Pause", kCtrl));
  EXPECT_FALSE(is_pause_key("Pause", kCtrl));
  EXPECT_TRUE(is_break_key("Cancel", kCtrl));
  EXPECT_FALSE(is_pause_key("p", kNone));
  EXPECT_FALSE(is_break_key("c", kCtrl));
}

// KeyboardEvent.code names the physical key whatever the layout types, so "KeyQ" is place 16 even
// where that key types another letter. The match is exact: "Key" takes one capital letter and
// "Digit" one digit, which is why "Keyw", "KeyWW" and "Digit10" have no place.
TEST(BrowserKeys, APlaceIsTheUsLayoutsKeyThereByItsScanCode) {
  const struct {
    const char* code;  // KeyboardEvent.code
    // Set-1 scan code of the key in that position, or 0 for no place. The digits run from "Digit1"
    // at 2 to "Digit0" at 11, so a place is not the digit's own value.
    std::uint8_t place;
  } cases[] = {
      {"KeyW", 17},
      {"KeyA", 30},
      {"KeyZ", 44},
      {"KeyQ", 16},
      {"Digit1", 2},
      {"Digit0", 11},
      {"Minus", 12},
      {"BracketLeft", 26},
      {"Quote", 40},
      {"Backquote", 41},
      {"Backslash", 43},
      {"Comma", 51},
      {"Slash", 53},
      {"Space", 57},
      // No key of the main block, or no place a browser names so.
      {"ArrowUp", 0},
      {"Numpad8", 0},
      {"IntlBackslash", 0},
      {"Enter", 0},
      {"Key", 0},
      {"Keyw", 0},
      {"KeyWW", 0},
      {"Digit", 0},
      {"Digit10", 0},
      {"", 0},
  };
  // The code is added to each failure, since the loop goes on past a row that fails.
  for (const auto& c : cases) EXPECT_EQ(browser_key_place(c.code), c.place) << c.code;
}

// Names are matched whole, as KeyboardEvent.key spells them: "ArrowUp" is known and "Up" is not. A
// key that types a character, such as "w", gives SpecialKey::other, and so does an empty name.
TEST(BrowserKeys, AKeyThatTypesNoCharacterIsKnownByItsName) {
  EXPECT_EQ(browser_special_key("ArrowUp"), SpecialKey::up);
  EXPECT_EQ(browser_special_key("ArrowLeft"), SpecialKey::left);
  EXPECT_EQ(browser_special_key("F12"), SpecialKey::f12);
  EXPECT_EQ(browser_special_key("w"), SpecialKey::other);
  EXPECT_EQ(browser_special_key("Up"), SpecialKey::other);
  EXPECT_EQ(browser_special_key(""), SpecialKey::other);
}

}  // namespace
