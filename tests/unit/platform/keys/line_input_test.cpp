// read_line: the editing rules, the echo, the blinking cursor and automatic presentation.
#include "platform/keys/line_input.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/keys/keys.h"
#include "platform/layer.h"
#include "platform/run_control/run_requests.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"
#include "platform/text/text.h"
#include "support/call_line.h"
#include "support/drain_key_ring.h"
#include "support/fake_clock.h"
#include "support/housekeeping_in_step.h"

namespace {

using Keys = std::vector<KeyPress>;

constexpr KeyPress kEnter{13, 28};
constexpr KeyPress kBackspace{8, 14};
constexpr KeyPress kTab{9, 15};
constexpr KeyPress kBell{7, 34};
constexpr KeyPress kArrowUp{0, 72};

KeyPress key(char character) {
  return {static_cast<std::uint8_t>(character), 0};
}

Keys typed(std::string_view text, KeyPress last = kEnter) {
  Keys keys;
  for (const char character : text) keys.push_back(key(character));
  keys.push_back(last);
  return keys;
}

Keys joined(Keys first, const Keys& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct Outcome {
  std::string field;
  std::vector<Pixel> screen;
  TextCursor cursor;
};

class LineInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_runtime_for_tests();
    reset_presentation_for_tests();
    reset_screen_for_tests();
    drain_key_ring();
    open_screen(499, 415, 32, kCallLine);
    clear_screen();
  }
  void TearDown() override {
    set_key_source(nullptr);
    drain_key_ring();
    reset_presentation_for_tests();
    reset_runtime_for_tests();
    reset_screen_for_tests();
  }

  static void press(const Keys& keys) {
    for (const KeyPress& k : keys) ASSERT_TRUE(key_ring().push(k));
  }

  // Hands the prompt `keys`, more than the ring holds, through the host's key source. The screen
  // and cursor as the last key is handed over go to `before_last`: the line end that Enter
  // prints may scroll away a difference.
  static void feed(const Keys& keys, Outcome& before_last) {
    auto waiting = std::make_shared<std::deque<KeyPress>>(keys.begin(), keys.end());
    set_key_source([waiting, &before_last](KeyPress& press) {
      if (waiting->empty()) return false;
      if (waiting->size() == 1) {
        before_last.screen = screen_pixels();
        before_last.cursor = text_cursor();
      }
      press = waiting->front();
      waiting->pop_front();
      return true;
    });
  }

  static std::vector<Pixel> screen_pixels() {
    std::lock_guard lock(screen_mutex());
    return screen_image().pixels;
  }

  static Pixel pixel_at(int x, int y) {
    std::lock_guard lock(screen_mutex());
    return screen_image().pixels[static_cast<std::size_t>(y) * screen_image().width + x];
  }

  // A prompt at `start`, then the keys already waiting when the input begins. `below_text`: the
  // screen holds a line of text on row 3 first, which a wrong scroll moves.
  static Outcome read_after_prompt(const Keys& keys, TextCursor start = {1, 1},
                                   bool below_text = false) {
    clear_screen();
    if (below_text) {
      move_text_cursor({3, 1});
      print_text("Text printed before the prompt", 0);
    }
    move_text_cursor(start);
    print_text("?", 0);
    press(keys);
    Outcome outcome;
    outcome.field = "untouched";
    read_line(outcome.field);
    outcome.screen = screen_pixels();
    outcome.cursor = text_cursor();
    return outcome;
  }

  ScopedFakeClock clock_;
};

struct FieldCase {
  const char* name;
  Keys keys;
  std::string field;
};

TEST_F(LineInputTest, EnterStoresTheLineByTheEditingRules) {
  const FieldCase cases[] = {
      {"a waiting w and Enter", typed("w"), "w"},
      {"a comma is refused", typed("a,b"), "ab"},
      {"a comma alone leaves the line empty", typed(","), ""},
      {"a quoted line takes commas", typed("\"a,b\""), "a,b"},
      {"a quoted line without its closing quote", typed("\"a,"), "a,"},
      {"nothing after the closing quote", typed("\"a\"b,c"), "a"},
      {"Backspace removes the last character", joined(typed("ab", kBackspace), typed("c")), "ac"},
      {"Backspace on an empty line", joined(Keys{kBackspace, kBackspace}, typed("x")), "x"},
      {"Tab fills up to column 8", joined(typed("a", kTab), typed("b")), "a       b"},
      {"Tab at a multiple of 8 adds 8", joined(typed("12345678", kTab), typed("")),
       "12345678        "},
      {"Tab after the closing quote adds nothing", joined(typed("\"a\"", kTab), typed("")), "a"},
      {"ignored characters", typed("\n\v\f\x1c\x1d\x1e\x1fz"), "z"},
      {"keys without a character", joined(Keys{kArrowUp}, typed("k")), "k"},
      {"character 7 is not added", joined(Keys{kBell}, typed("q")), "q"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_after_prompt(c.keys).field, c.field);
    EXPECT_TRUE(key_ring().empty()) << "Enter was the last key taken";
  }
}

TEST_F(LineInputTest, EchoIsPrintedAfterThePromptAndEnterEndsTheRow) {
  const Outcome outcome = read_after_prompt(typed("w"));
  clear_screen();
  print_text("?w", 0);
  EXPECT_EQ(outcome.screen, screen_pixels());
  EXPECT_EQ(outcome.cursor.row, 2);
  EXPECT_EQ(outcome.cursor.column, 1);
}

struct SameScreenCase {
  const char* name;
  Keys keys;
  Keys equivalent;
  TextCursor start;
  bool below_text = false;
};

TEST_F(LineInputTest, RefusedAndRemovedCharactersLeaveTheScreenAsIfNeverTyped) {
  const SameScreenCase cases[] = {
      {"comma refused", typed("a,"), typed("a"), {1, 1}},
      {"Backspace on an empty line", Keys{kBackspace, kEnter}, typed(""), {1, 1}},
      {"Backspace", joined(typed("ab", kBackspace), typed("")), typed("a"), {1, 1}},
      {"after the closing quote", typed("\"a\"b"), typed("\"a\""), {1, 1}},
      {"ignored keys", joined(Keys{kArrowUp, kBell}, typed("\n\x1fz")), typed("z"), {1, 1}},
      {"Tab as blanks", joined(typed("a", kTab), typed("")), typed("a       "), {1, 1}},
      // Typing wrapped the line and scrolled the screen; Backspace puts both back and redoes them.
      {"Backspace after a wrap and a scroll",
       joined(typed("abcdef", kBackspace), typed("")),
       typed("abcde"),
       {24, 58}},
      // Below other text, whose rows a wrong count of scrolls would move: on the last printing
      // row, and on the row under it, where a line that does not wrap scrolls nothing.
      {"Backspace after a scroll, below text",
       joined(typed("abcdef", kBackspace), typed("")),
       typed("abcde"),
       {24, 58},
       true},
      {"Backspace on the row under the printing rows, below text",
       joined(typed("ab", kBackspace), typed("")),
       typed("a"),
       {25, 1},
       true},
      {"Backspace after a wrap from the row under the printing rows, below text",
       joined(typed("abcdef", kBackspace), typed("")),
       typed("abcde"),
       {25, 58},
       true},
  };
  for (const SameScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = read_after_prompt(c.keys, c.start, c.below_text);
    const Outcome expected = read_after_prompt(c.equivalent, c.start, c.below_text);
    EXPECT_EQ(outcome.field, expected.field);
    EXPECT_TRUE(outcome.screen == expected.screen);
    EXPECT_EQ(outcome.cursor.row, expected.cursor.row);
    EXPECT_EQ(outcome.cursor.column, expected.cursor.column);
  }
}

TEST_F(LineInputTest, KeysAreTestedEvery10MsAndCharacter7Pauses250Ms) {
  read_after_prompt(typed("ab"));
  EXPECT_EQ(clock_->slept_ms(), 2 * 10) << "a, b, then Enter at the third test";
  const std::int64_t before = clock_->slept_ms();
  read_after_prompt(joined(Keys{kBell}, typed("")));
  EXPECT_EQ(clock_->slept_ms() - before, 250 + 10);
}

// What a host that holds a prompt's keys is told the prompt waits, against what it waits.
TEST_F(LineInputTest, TypingPausesAreWhatThePromptWaitsForItsKeys) {
  const char* const cases[] = {"", "ok", "a\tb", "\a\ax", "ab\b,\x1f", "ab\rcd", "\r\a"};
  for (const std::string keys : cases) {
    SCOPED_TRACE(keys);
    Keys presses;
    for (const char character : keys + "\r") presses.push_back(key(character));
    Outcome unused;
    feed(presses, unused);
    const std::int64_t before_ms = clock_->slept_ms();
    read_after_prompt({});
    EXPECT_EQ(clock_->slept_ms() - before_ms, typing_pauses_ms(keys));
  }
}

TEST_F(LineInputTest, CursorIsAnXorColumnThatBlinksWithBit9OfTheClock) {
  // A screen of distinct pixels, so that the exclusive-or shows in every one of them.
  {
    std::lock_guard lock(screen_mutex());
    std::vector<Pixel>& pixels = screen_image().pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | static_cast<Pixel>(i * 2654435761u);
  }
  const std::vector<Pixel> original = screen_pixels();
  move_text_cursor({5, 10});
  const int x = 8 * 9;
  const int top = 16 * 4;

  int shown_tests = 0;
  int hidden_tests = 0;
  clock_->on_sleep([&](std::int64_t now) {
    const std::int64_t test_time = now - 10;
    const bool shown = ((test_time >> 9) & 1) == 0;
    (shown ? shown_tests : hidden_tests) += 1;
    for (int y = top - 1; y <= top + 16; ++y) {
      const Pixel before = original[static_cast<std::size_t>(y) * 499 + x];
      const bool in_cell = y >= top && y < top + 16;
      ASSERT_EQ(pixel_at(x, y), shown && in_cell ? before ^ 0xFFFFFFFFu : before)
          << "at " << test_time << " ms, y " << y;
      ASSERT_EQ(pixel_at(x + 1, y), original[static_cast<std::size_t>(y) * 499 + x + 1]);
    }
    if (now >= 1500) key_ring().push(kEnter);
  });
  std::string field;
  read_line(field);
  clock_->on_sleep(nullptr);

  EXPECT_GT(shown_tests, 50);
  EXPECT_GT(hidden_tests, 50);
  EXPECT_TRUE(screen_pixels() == original) << "the cursor is taken away at the end";
}

TEST_F(LineInputTest, AutomaticPresentationIsOnForTheInputWhenTheGameHadItOff) {
  HousekeepingInStep housekeeping;
  bool reading = false;
  int key_test_pauses_seen = 0;
  bool on_at_first_key_test = false;
  clock_->on_sleep([&](std::int64_t now) {
    if (reading && key_test_pauses_seen++ == 0) on_at_first_key_test = automatic_presentation_on();
    housekeeping(now);
  });
  present_frame();  // the game's first frame switches it off
  ASSERT_FALSE(automatic_presentation_on());

  press(typed("w"));
  reading = true;
  std::string field;
  read_line(field);
  reading = false;
  clock_->on_sleep(nullptr);

  EXPECT_EQ(field, "w");
  EXPECT_TRUE(on_at_first_key_test);
  EXPECT_FALSE(automatic_presentation_on());
  const Picture* last = take_newest_picture();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->pixels == screen_pixels()) << "the final screen was presented once more";
}

// Lines longer than the screen holds, scrolled many times over, edited by keys that print the line
// again (Backspace, a refused comma) from prompts anywhere on the grid: the picture and cursor
// are those of the final line typed plainly, character by character.
TEST_F(LineInputTest, LongLinesEditedGiveThePictureOfThePlainLine) {
  const auto pattern = [](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
    return text;
  };
  const auto repeated = [](KeyPress press, std::size_t count) { return Keys(count, press); };
  struct EditCase {
    const char* name;
    Keys keys;
    Keys equivalent;
  };
  const EditCase edits[] = {
      {"three screens, Backspace, then more", joined(typed(pattern(3000), kBackspace), typed("yz")),
       typed(pattern(2999) + "yz")},
      {"hundreds of Tabs, then a refused comma", joined(repeated(kTab, 400), typed(",q")),
       typed(std::string(3200, ' ') + "q")},
      {"Backspaces back across wrapped rows, then a refused comma",
       joined(joined(typed(pattern(1500), kBackspace), repeated(kBackspace, 129)), typed(",k")),
       typed(pattern(1370) + "k")},
      {"Backspace to an empty line after scrolling",
       joined(joined(typed(pattern(200), kBackspace), repeated(kBackspace, 200)), typed("m")),
       typed("m")},
      {"a short line", joined(typed("ab", kBackspace), typed(",c")), typed("ac")},
  };
  // The prompt "?" is printed at each start, below a line of text that a wrong scroll moves: the
  // last column leaves the cursor past the edge, and row 25 lies under the printing rows.
  const TextCursor starts[] = {{1, 1}, {12, 30}, {24, 58}, {24, 62}, {25, 5}, {1, 62}};
  // Time stands still, so the blinking cursor is shown at every key in both runs alike.
  clock_->on_sleep([this](std::int64_t now) { clock_->advance_us(-now * 1000); });
  for (const TextCursor start : starts) {
    for (const EditCase& c : edits) {
      SCOPED_TRACE(std::string(c.name) + " from row " + std::to_string(start.row) + ", column " +
                   std::to_string(start.column));
      Outcome outcome_before_enter;
      feed(c.keys, outcome_before_enter);
      const Outcome outcome = read_after_prompt({}, start, true);
      Outcome expected_before_enter;
      feed(c.equivalent, expected_before_enter);
      const Outcome expected = read_after_prompt({}, start, true);
      EXPECT_EQ(outcome.field, expected.field);
      EXPECT_TRUE(outcome_before_enter.screen == expected_before_enter.screen);
      EXPECT_EQ(outcome_before_enter.cursor.row, expected_before_enter.cursor.row);
      EXPECT_EQ(outcome_before_enter.cursor.column, expected_before_enter.cursor.column);
      EXPECT_TRUE(outcome.screen == expected.screen);
      EXPECT_EQ(outcome.cursor.row, expected.cursor.row);
      EXPECT_EQ(outcome.cursor.column, expected.cursor.column);
    }
  }
}

// How a host without a keyboard (the replay tool) ends a prompt: its key source reads an empty
// ring as Enter.
TEST_F(LineInputTest, TheHostsKeySourceFeedsThePrompt) {
  set_key_source([](KeyPress& press) {
    if (!key_ring().pop(press)) press = kEnter;
    return true;
  });
  EXPECT_EQ(read_after_prompt(Keys{key('o'), key('k')}).field, "ok");
}

struct Parked {};

TEST_F(LineInputTest, CloseRequestStopsTheInputAtItsNextKeyTest) {
  clock_->on_sleep([](std::int64_t now) {
    if (now >= 50) request_close();
    if (game_thread_stopped()) throw Parked{};  // the only way out of a parked thread
  });
  press(Keys{key('a')});
  std::string field = "untouched";
  EXPECT_THROW(read_line(field), Parked);
  clock_->on_sleep(nullptr);
  EXPECT_EQ(field, "untouched");
}

}  // namespace
