// Text on the 62 x 25 grid: layout, wrapping, scrolling, cell painting, numbers, cursor errors.
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"
#include "platform/text/font.h"
#include "support/call_line.h"

// In TextCursor's own namespace, where GoogleTest's comparisons find them.
static bool operator==(TextCursor a, TextCursor b) {
  return a.row == b.row && a.column == b.column;
}

// Without this, GoogleTest would print a failed cursor comparison as the raw bytes of the struct.
static void PrintTo(TextCursor cursor, std::ostream* out) {
  *out << "(row " << cursor.row << ", column " << cursor.column << ")";
}

namespace {

constexpr Pixel kWhite = 0xFFFFFFFF;
constexpr Pixel kBlack = 0xFF000000;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime and the screen are global state, so both are reset before and after each test;
    // otherwise a cursor or picture could leak into the next one.
    reset_runtime_for_tests();
    reset_screen_for_tests();
    // The grid takes 62 * 8 = 496 by 25 * 16 = 400 pixels, so this screen leaves 3 spare columns
    // at the right and 15 spare lines at the bottom.
    open_screen(499, 415, 32, kCallLine);
    clear_screen();
  }
  void TearDown() override {
    reset_runtime_for_tests();
    reset_screen_for_tests();
  }

  static Pixel pixel_at(int x, int y) {
    // The mutex is taken anew for each pixel, so callers must not already hold it.
    std::lock_guard lock(screen_mutex());
    const Image& screen = screen_image();
    return screen.pixels[static_cast<std::size_t>(y) * screen.width + x];
  }

  // Whether the cell holds `character` in white on black, every one of its 128 pixels.
  static bool cell_shows(int row, int column, unsigned char character) {
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const bool ink = (kFont8x16[character][y] & (0x80 >> x)) != 0;
        // Rows and columns count from 1, so cell (3, 4) starts at x 24, y 32. The highest bit of a
        // font row is the leftmost pixel.
        const Pixel pixel = pixel_at(kCellWidth * (column - 1) + x, kCellHeight * (row - 1) + y);
        if (pixel != (ink ? kWhite : kBlack)) return false;
      }
    }
    return true;
  }

  static bool row_is_background(int row) {
    for (int y = kCellHeight * (row - 1); y < kCellHeight * row; ++y) {
      // This runs over the full picture width, so the 3 pixels right of column 62 must be
      // background too.
      for (int x = 0; x < 499; ++x) {
        if (pixel_at(x, y) != kBlack) return false;
      }
    }
    return true;
  }

  static void fill_screen(Pixel value) {
    std::lock_guard lock(screen_mutex());
    for (Pixel& pixel : screen_image().pixels) pixel = value;
  }
};

struct LayoutCase {
  const char* name;
  TextCursor start;
  int length;  // a text of this many characters, the first an 'X', the rest '-'
  int line_end;
  TextCursor first_cell;  // where the 'X' lands
  TextCursor end;         // the cursor afterwards
};

// A text that would pass column 62 moves down whole: ten characters from column 60 would end at
// 69, three end exactly at 62. From column 1 moving down gains nothing, so the text splits
// instead: 130 characters are 62 + 62 + 6 on rows 3 to 5, and the line end leads to row 6. For
// empty texts first_cell is never looked at.
const LayoutCase kLayoutCases[] = {
    {"heads-up line stays on row 1", {1, 1}, 28, 0, {1, 1}, {1, 29}},
    {"ten characters from column 60 start the next row", {1, 60}, 10, 0, {2, 1}, {2, 11}},
    {"three characters from column 60 still fit", {1, 60}, 3, 0, {1, 60}, {1, 63}},
    {"line end after the last column moves one row", {1, 1}, 62, 1, {1, 1}, {2, 1}},
    {"a text from column 1 wraps inside itself", {1, 1}, 63, 0, {1, 1}, {2, 2}},
    {"a long text from column 1 runs over two rows", {3, 1}, 130, 1, {3, 1}, {6, 1}},
    {"empty text with a line end", {3, 5}, 0, 1, {0, 0}, {4, 1}},
    {"empty text alone", {3, 5}, 0, 0, {0, 0}, {3, 5}},
};

TEST_F(TextTest, TextsLayOutOnTheGrid) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    clear_screen();
    move_text_cursor(c.start);
    std::string text(static_cast<std::size_t>(c.length), '-');
    // Only the first character differs, so finding the 'X' shows where the text began. The guard
    // is needed because front() on an empty string is undefined.
    if (!text.empty()) text.front() = 'X';
    print_text(text, c.line_end);
    EXPECT_EQ(text_cursor(), c.end);
    if (c.length > 0) {
      EXPECT_TRUE(cell_shows(c.first_cell.row, c.first_cell.column, 'X'));
    }
  }
}

TEST_F(TextTest, TextAfterTheLastColumnBeginsOnTheNextRow) {
  print_text(std::string(62, '-'), 0);
  // Column 63 lies outside the grid and means the row is full. The move to row 2 happens only when
  // the next character is printed.
  EXPECT_EQ(text_cursor(), (TextCursor{1, 63})) << "the cursor waits at the end of the row";
  print_text("B", 0);
  EXPECT_TRUE(cell_shows(2, 1, 'B'));
  EXPECT_EQ(text_cursor(), (TextCursor{2, 2}));
}

TEST_F(TextTest, LineEndOnRow24ScrollsRowsTwoTo24Up) {
  print_text("first", 1);
  print_text("second", 1);
  // The 'Z' is printed without a line end, as a marker that the scroll must leave alone. The
  // cursor then goes back to row 24, where the line end triggers the scroll.
  set_text_cursor(25, 1, 1, 0, 9, kCallLine);
  print_text("Z", 0);
  set_text_cursor(24, 1, 1, 0, 9, kCallLine);
  print_text("bottom", 1);

  EXPECT_EQ(text_cursor(), (TextCursor{24, 1}));
  EXPECT_TRUE(cell_shows(1, 1, 's')) << "row 2 moved to row 1, row 1's text is lost";
  EXPECT_TRUE(cell_shows(23, 1, 'b'));
  EXPECT_TRUE(row_is_background(24));
  EXPECT_TRUE(cell_shows(25, 1, 'Z')) << "row 25 is outside the scrolled rows";
}

TEST_F(TextTest, RunningPastTheLastColumnOfRow24Scrolls) {
  set_text_cursor(24, 1, 1, 0, 9, kCallLine);
  // The 62 'a's fill row 24 and the 'b' finds no room, so the rows scroll first: the 'a's end up
  // on row 23 and the 'b' starts the emptied row 24.
  print_text(std::string(62, 'a') + "b", 0);
  EXPECT_EQ(text_cursor(), (TextCursor{24, 2}));
  EXPECT_TRUE(cell_shows(23, 62, 'a'));
  EXPECT_TRUE(cell_shows(24, 1, 'b'));
}

TEST_F(TextTest, CharacterPaintsItsWholeCellWithoutBlending) {
  // The half-transparent value makes blending visible: a mix with it would be neither pure white
  // nor pure black.
  constexpr Pixel kTranslucent = 0x80123456;
  fill_screen(kTranslucent);
  // This cell covers x 24 to 31 and y 32 to 47. The two loops below walk the one-pixel ring around
  // it, x 23 to 32 and y 31 to 48, corners included.
  set_text_cursor(3, 4, 1, 0, 9, kCallLine);
  print_text("|", 0);

  EXPECT_TRUE(cell_shows(3, 4, '|'));
  // The gap of the broken bar is background, not the translucent pixel under it.
  EXPECT_EQ(pixel_at(3 * kCellWidth + 3, 2 * kCellHeight + 6), kBlack);
  // The pixels around the cell are untouched.
  for (int x = 3 * kCellWidth - 1; x <= 4 * kCellWidth; ++x) {
    EXPECT_EQ(pixel_at(x, 2 * kCellHeight - 1), kTranslucent);
    EXPECT_EQ(pixel_at(x, 3 * kCellHeight), kTranslucent);
  }
  for (int y = 2 * kCellHeight; y < 3 * kCellHeight; ++y) {
    EXPECT_EQ(pixel_at(3 * kCellWidth - 1, y), kTranslucent);
    EXPECT_EQ(pixel_at(4 * kCellWidth, y), kTranslucent);
  }
}

TEST_F(TextTest, PrintingWithoutAScreenDrawsNothing) {
  // SetUp has already opened a screen, so it is taken away again here.
  reset_screen_for_tests();
  print_text("no screen yet", 1);
  std::lock_guard lock(screen_mutex());
  EXPECT_TRUE(screen_image().pixels.empty());
}

struct NumberCase {
  float value;
  const char* text;
};

// A number that is not negative gets a blank where the minus would stand, and negative zero counts
// as zero. The zero before the point is dropped. 9999999 still fits in seven digits, while
// 10000000 and 12345678 need eight and switch to the exponent form, the latter rounded to
// 1.234568E+07.
const NumberCase kNumberCases[] = {
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {3.0f, " 3"},
    {50.0f, " 50"},
    {-1.0f, "-1"},
    {0.5f, " .5"},
    {-0.25f, "-.25"},
    {1.5f, " 1.5"},
    {0.1f, " .1"},
    {1.0f / 3.0f, " .3333333"},
    {3.14159265f, " 3.141593"},
    {1234567.0f, " 1234567"},
    {9999999.0f, " 9999999"},
    {12345678.0f, " 1.234568E+07"},
    {10000000.0f, " 1E+07"},
    {-2.5e-5f, "-2.5E-05"},
    {0.0001f, " .0001"},
    {0.00001f, " 1E-05"},
    {std::numeric_limits<float>::infinity(), " INF"},
    {-std::numeric_limits<float>::infinity(), "-INF"},
    {std::numeric_limits<float>::quiet_NaN(), " NAN"},
};

TEST(FormatNumberTest, SevenSignificantDigitsInTheShortestForm) {
  for (const NumberCase& c : kNumberCases) {
    EXPECT_EQ(format_number(c.value), c.text) << "value " << c.value;
  }
}

struct CursorArguments {
  int row, column, shown, first, last;
};

// Each entry breaks exactly one argument, just outside its range: row 1 to 25, column 1 to 62,
// shown 0 or 1, first and last 0 to 31.
const CursorArguments kIllegalCursors[] = {
    {0, 1, 1, 0, 9},  {26, 1, 1, 0, 9}, {1, 0, 1, 0, 9},  {1, 63, 1, 0, 9}, {1, 1, 2, 0, 9},
    {1, 1, -1, 0, 9}, {1, 1, 1, -1, 9}, {1, 1, 1, 32, 9}, {1, 1, 1, 0, -1}, {1, 1, 1, 0, 32},
};

TEST_F(TextTest, IllegalCursorArgumentsRaiseError5AndMoveNothing) {
  std::vector<RuntimeError> errors;
  // The handler writes to a local vector by reference, so it must not be called once the test body
  // has ended.
  set_error_handler([&](const RuntimeError& error) {
    errors.push_back(error);
    return true;
  });
  // No entry of the table uses 7 or 8, so even a cursor moved only halfway would be noticed.
  move_text_cursor({7, 8});
  for (const CursorArguments& a : kIllegalCursors) {
    errors.clear();
    set_text_cursor(a.row, a.column, a.shown, a.first, a.last, 4242);
    ASSERT_EQ(errors.size(), 1u) << a.row << "," << a.column << "," << a.shown << "," << a.first
                                 << "," << a.last;
    EXPECT_EQ(errors[0].number, 5u);
    EXPECT_EQ(errors[0].message, "Illegal function call");
    EXPECT_EQ(errors[0].line, 4242u);
    EXPECT_EQ(text_cursor(), (TextCursor{7, 8}));
  }
}

TEST_F(TextTest, LegalCursorArgumentsMoveTheCursor) {
  std::vector<RuntimeError> errors;
  set_error_handler([&](const RuntimeError& error) {
    errors.push_back(error);
    return true;
  });
  // Every argument here is at its upper limit except shown. Column 62 is the last one that can be
  // set, although printing can leave the cursor at 63.
  set_text_cursor(25, 62, 0, 31, 31, kCallLine);
  EXPECT_EQ(text_cursor(), (TextCursor{25, 62}));
  set_text_cursor(1, 1, 1, 0, 9, kCallLine);
  EXPECT_EQ(text_cursor(), (TextCursor{1, 1}));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
