// text.cpp: console-like text on the screen's grid of 8 x 16 cells.
//
// The grid is derived from the current screen (499 x 415 gives 62 columns and 25 rows). Printing
// uses every row but the last; running past the last printing row scrolls the rows above it.
// After a character in the last column the cursor waits one column past the grid's edge, so the
// next character or line end, not the character just printed, moves it to the next row.

#include "platform/text/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"
#include "platform/text/font.h"

namespace {

constexpr Pixel kDefaultTextColour = 0xFFFFFFFF;
constexpr Pixel kDefaultBackgroundColour = 0xFF000000;
constexpr int kLastScanLine = 31;

struct TextState {
  TextCursor cursor;
  Pixel text_colour = kDefaultTextColour;
  Pixel background_colour = kDefaultBackgroundColour;
  // Checked and kept, but never drawn on this screen.
  int cursor_shown = 1;
  int first_scan_line = 0;
  int last_scan_line = 0;
};

// Touched only by the game thread.
TextState state;

struct Grid {
  int columns;
  int rows;
  // The lowest row that printing reaches; the row under it is reached only by set_text_cursor.
  int last_printing_row() const { return rows - 1; }
};

Grid grid_of(const Image& screen) {
  return {screen.width / kCellWidth, screen.height / kCellHeight};
}

void paint_cell(Image& screen, int row, int column, unsigned char character) {
  paint_glyph(screen.pixels, screen.width, kCellWidth * (column - 1), kCellHeight * (row - 1),
              character, state.text_colour, state.background_colour);
}

// `count` scrolls at once: the printing rows move up `count` rows, and those left at the bottom
// become background.
void scroll_up_rows(Image& screen, const Grid& grid, long long count) {
  const auto rows = static_cast<std::size_t>(grid.last_printing_row());
  const auto moved = static_cast<std::size_t>(std::min<long long>(count, grid.last_printing_row()));
  const auto row_pixels = static_cast<std::size_t>(kCellHeight) * screen.width;
  const auto first = screen.pixels.begin();
  const auto printing_end = first + static_cast<std::ptrdiff_t>(row_pixels * rows);
  const auto kept_end = printing_end - static_cast<std::ptrdiff_t>(row_pixels * moved);
  std::copy(first + static_cast<std::ptrdiff_t>(row_pixels * moved), printing_end, first);
  std::fill(kept_end, printing_end, state.background_colour);
}

void move_to_next_row(Image& screen, const Grid& grid) {
  state.cursor.column = 1;
  if (state.cursor.row + 1 > grid.last_printing_row()) {
    scroll_up_rows(screen, grid, 1);
    state.cursor.row = grid.last_printing_row();
  } else {
    ++state.cursor.row;
  }
}

// Where print_text, called once for each of `count` characters from `start`, has put each of
// them by the time the last is printed, worked out without printing. A character that finds the
// cursor past the last column wraps to the next row, and a wrap from the last printing row (or
// the row under it, which only set_text_cursor reaches) scrolls the printing rows instead.
class LineLayout {
 public:
  LineLayout(const Grid& grid, TextCursor start, std::size_t count)
      : columns_(grid.columns),
        last_row_(grid.last_printing_row()),
        start_(start),
        count_(static_cast<long long>(count)) {
    in_first_row_ = std::clamp<long long>(columns_ - start.column + 1, 0, count_);
    const long long wraps = (count_ - in_first_row_ + columns_ - 1) / columns_;
    wrap_base_ = std::min<long long>(start.row, last_row_);
    scrolls_ = std::max<long long>(0, wrap_base_ + wraps - last_row_);
  }

  long long scrolls() const { return scrolls_; }
  long long in_first_row() const { return in_first_row_; }

  // The first character after the first row whose row has not scrolled away.
  long long first_shown_after_first_row() const {
    const long long wraps_before = std::max<long long>(1, scrolls_ + 1 - wrap_base_);
    return std::min(count_, in_first_row_ + (wraps_before - 1) * columns_);
  }

  // The cell of character `index` once the line is printed; a row below 1 has scrolled away.
  TextCursor cell(long long index) const {
    if (index < in_first_row_) {
      const bool scrolls = start_.row <= last_row_;
      return {static_cast<int>(start_.row - (scrolls ? scrolls_ : 0)),
              static_cast<int>(start_.column + index)};
    }
    const long long past_first_row = index - in_first_row_;
    const long long wraps_before = past_first_row / columns_ + 1;
    return {static_cast<int>(std::max<long long>(0, wrap_base_ + wraps_before - scrolls_)),
            static_cast<int>(past_first_row % columns_ + 1)};
  }

  // The text cursor after the last character: one column past it.
  TextCursor cursor_after() const {
    if (count_ == 0) return start_;
    const TextCursor last = cell(count_ - 1);
    return {last.row, last.column + 1};
  }

 private:
  long long columns_;
  long long last_row_;
  TextCursor start_;
  long long count_;
  long long in_first_row_ = 0;
  long long wrap_base_ = 0;
  long long scrolls_ = 0;
};

bool in_range(int value, int low, int high) {
  return value >= low && value <= high;
}

// 7 significant digits, with the exponent form of printf's %G for the magnitudes where it uses
// one (below 1E-04 or from 1E+07): "1E+07", "1.234568E+07", "-2.5E-05".
std::string seven_digits(float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(value));
  return digits;
}

}  // namespace

void reset_text_state() {
  state = TextState{};
}

void home_text_cursor() {
  state.cursor = TextCursor{};
}

TextCursor text_cursor() {
  return state.cursor;
}

void move_text_cursor(TextCursor cursor) {
  state.cursor = cursor;
}

Pixel text_colour() {
  return state.text_colour;
}

Pixel background_colour() {
  return state.background_colour;
}

void set_text_cursor(int row, int column, int cursor_shown, int first_scan_line, int last_scan_line,
                     unsigned error_line) {
  obey_stop_and_pause();
  Grid grid{};
  {
    std::lock_guard lock(screen_mutex());
    grid = grid_of(screen_image());
  }
  if (!in_range(row, 1, grid.rows) || !in_range(column, 1, grid.columns) ||
      !in_range(cursor_shown, 0, 1) || !in_range(first_scan_line, 0, kLastScanLine) ||
      !in_range(last_scan_line, 0, kLastScanLine)) {
    raise_runtime_error(kErrorIllegalFunctionCall, error_line);
    return;
  }
  state.cursor = {row, column};
  state.cursor_shown = cursor_shown;
  state.first_scan_line = first_scan_line;
  state.last_scan_line = last_scan_line;
}

void print_text(std::string_view text, int line_end) {
  obey_stop_and_pause();
  std::lock_guard lock(screen_mutex());
  Image& screen = screen_image();
  const Grid grid = grid_of(screen);
  if (grid.columns < 1 || grid.last_printing_row() < 1) {
    return;  // no screen to print on yet
  }
  // A text that would run past the right edge starts on a fresh row, unless it starts one anyway.
  const auto text_width = static_cast<long long>(kCellWidth) * static_cast<long long>(text.size());
  if (!text.empty() && state.cursor.column != 1 &&
      kCellWidth * (state.cursor.column - 1) + text_width > screen.width) {
    move_to_next_row(screen, grid);
  }
  for (const char character : text) {
    if (state.cursor.column > grid.columns) {
      move_to_next_row(screen, grid);
    }
    paint_cell(screen, state.cursor.row, state.cursor.column,
               static_cast<unsigned char>(character));
    ++state.cursor.column;
  }
  if (line_end != 0) {
    move_to_next_row(screen, grid);
  }
}

void print_line_again(const std::vector<Pixel>& screen_at_start, TextCursor start,
                      std::string_view line) {
  obey_stop_and_pause();
  std::lock_guard lock(screen_mutex());
  Image& screen = screen_image();
  screen.pixels = screen_at_start;
  state.cursor = start;
  const Grid grid = grid_of(screen);
  if (line.empty() || grid.columns < 1 || grid.last_printing_row() < 1) {
    return;  // nothing to print, or no screen to print on
  }
  const LineLayout layout(grid, start, line.size());
  scroll_up_rows(screen, grid, layout.scrolls());
  const auto paint = [&](long long index) {
    const TextCursor at = layout.cell(index);
    if (at.row >= 1) {
      paint_cell(screen, at.row, at.column,
                 static_cast<unsigned char>(line[static_cast<std::size_t>(index)]));
    }
  };
  for (long long index = 0; index < layout.in_first_row(); ++index) paint(index);
  const auto count = static_cast<long long>(line.size());
  for (long long index = layout.first_shown_after_first_row(); index < count; ++index) {
    paint(index);
  }
  state.cursor = layout.cursor_after();
}

std::string format_number(float value) {
  if (std::isnan(value)) {
    return " NAN";
  }
  // A negative zero prints as zero.
  std::string text = seven_digits(value == 0.0f ? 0.0f : value);
  const bool negative = text.front() == '-';
  if (negative) {
    text.erase(0, 1);
  }
  if (text.starts_with("0.")) {
    text.erase(0, 1);
  }
  return (negative ? "-" : " ") + text;
}
