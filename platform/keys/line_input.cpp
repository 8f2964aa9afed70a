// line_input.cpp: read_line, a typed line with echo and a blinking cursor, ended by Enter.

#include "platform/keys/line_input.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/character_codes.h"
#include "platform/layer.h"
#include "platform/run_control/clock.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"
#include "platform/text/font.h"
#include "platform/text/text.h"

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';

constexpr int kBellPauseMs = 250;
constexpr std::size_t kTabStop = 8;
// The cursor blinks with bit 9 of the millisecond clock: 512 ms shown, 512 ms hidden.
constexpr std::int64_t kBlinkBit = std::int64_t{1} << 9;

std::atomic<bool> line_waited_for{false};

bool is_ignored(char character) {
  return character == 10 || character == 11 || character == 12 ||
         (character >= 28 && character <= 31);
}

// A one-pixel column at the left edge of the text cursor's cell, drawn by exclusive-or with the
// text colour, so drawing it a second time takes it away and restores the pixels exactly.
class BlinkingCursor {
 public:
  void show(bool shown) {
    if (shown != drawn_) {
      toggle();
    }
  }
  void take_away() { show(false); }

 private:
  void toggle() {
    if (!drawn_) {
      cell_ = text_cursor();
    }
    std::lock_guard lock(screen_mutex());
    Image& screen = screen_image();
    const int x = kCellWidth * (cell_.column - 1);
    const int top = kCellHeight * (cell_.row - 1);
    const int bottom = std::min(top + kCellHeight, screen.height);
    if (x >= 0 && x < screen.width) {
      for (int y = std::max(top, 0); y < bottom; ++y) {
        screen.pixels[static_cast<std::size_t>(y) * screen.width + x] ^= text_colour();
      }
    }
    drawn_ = !drawn_;
  }

  bool drawn_ = false;
  TextCursor cell_;
};

// The line being typed and its echo. Backspace puts back the screen as it was at the start and
// prints the shorter line again, wrapped and scrolled as typing did; only the rows still on the
// screen are drawn, so a key costs as little at a long line as at a short one.
class LineEditor {
 public:
  LineEditor() : start_(text_cursor()) {
    std::lock_guard lock(screen_mutex());
    screen_at_start_ = screen_image().pixels;
  }

  // A refused character is still shown for a moment and then taken away, as by Backspace.
  void type(char character) {
    const bool accepted = accepts(character);
    line_.push_back(character);
    echo(character);
    if (!accepted) {
      erase_last();
    }
  }

  void erase_last() {
    if (line_.empty()) {
      return;
    }
    line_.pop_back();
    print_line_again(screen_at_start_, start_, line_);
  }

  void tab() {
    const std::size_t blanks = kTabStop - line_.size() % kTabStop;
    for (std::size_t i = 0; i < blanks; ++i) {
      type(' ');
    }
  }

  // A line that begins with a quote yields what lies between it and the next quote.
  std::string field() const {
    if (!quoted()) {
      return line_;
    }
    const std::size_t closing = line_.find(kQuote, 1);
    return line_.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
  }

 private:
  bool quoted() const { return !line_.empty() && line_.front() == kQuote; }

  // A quoted line takes anything up to its closing quote and nothing after it; any other line
  // takes anything but a comma.
  bool accepts(char character) const {
    if (quoted()) {
      return std::count(line_.begin(), line_.end(), kQuote) < 2;
    }
    return character != kComma;
  }

  static void echo(char character) { print_text(std::string_view(&character, 1), 0); }

  TextCursor start_;
  std::vector<Pixel> screen_at_start_;
  std::string line_;
};

// One key as poll_key gives it; returns false when the key ends the line.
bool handle_key(const std::string& key, LineEditor& editor) {
  if (key.size() != 1) {
    return true;  // keys without a character
  }
  switch (const char character = key.front()) {
    case kEnter:
      return false;
    case kBackspace:
      editor.erase_last();
      break;
    case kTab:
      editor.tab();
      break;
    case kBell:
      prompt_clock().sleep_ms(kBellPauseMs);
      break;
    default:
      if (!is_ignored(character)) {
        editor.type(character);
      }
  }
  return true;
}

}  // namespace

bool line_input_waits() {
  return line_waited_for.load(std::memory_order_relaxed);
}

std::int64_t typing_pauses_ms(std::string_view keys) {
  std::int64_t pauses_ms = 0;
  for (const char key : keys.substr(0, keys.find(kEnter))) {
    pauses_ms += kKeyTestPauseMs + (key == kBell ? kBellPauseMs : 0);
  }
  return pauses_ms;
}

void read_line(std::string& field) {
  // The prompt shows its echo and cursor even when the game presents its own frames.
  const bool presentation_was_off = !automatic_presentation_on();
  if (presentation_was_off) {
    switch_automatic_presentation_on();
  }
  LineEditor editor;
  BlinkingCursor cursor;
  line_waited_for.store(true, std::memory_order_relaxed);
  for (;;) {
    const std::string key = poll_key();  // serves a pending pause or close request first
    if (!key.empty()) {
      cursor.take_away();
      if (!handle_key(key, editor)) {
        break;
      }
    }
    cursor.show((prompt_clock().now_ms() & kBlinkBit) == 0);
    prompt_clock().sleep_ms(kKeyTestPauseMs);
  }
  line_waited_for.store(false, std::memory_order_relaxed);
  field = editor.field();
  print_text({}, 1);
  if (presentation_was_off) {
    switch_automatic_presentation_off();
  }
}
