// Tests of the screen: opening and clearing it, the image registry, and draw_image's blend,
// rounding, clipping and handle checks.
#include "platform/screen/screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/testing.h"
#include "platform/text/text.h"
#include "support/blend_reference.h"
#include "support/call_line.h"

namespace {

// Opaque, unlike the all-zero pixels of a newly opened screen.
constexpr Pixel kBlack = 0xFF000000;

// Gives each test a fresh 6 x 5 screen, small enough to compare whole, and collects the runtime
// errors raised during the test in `errors`.
class ScreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 6;
  static constexpr int kHeight = 5;

  void SetUp() override {
    reset_runtime_for_tests();
    reset_screen_for_tests();
    // Installed before the screen is opened, so an error from that call is recorded too. The
    // handler captures the fixture and must not be called once the fixture is gone.
    set_error_handler([this](const RuntimeError& error) {
      errors.push_back(error);
      return true;
    });
    open_screen(kWidth, kHeight, 32, kCallLine);
  }
  void TearDown() override { reset_runtime_for_tests(); }

  // Returns the new handle, or -1 if the registry refuses the image.
  static ImageHandle add(int width, int height, std::vector<Pixel> pixels) {
    return add_image(Image{width, height, std::move(pixels)});
  }
  // Pixels lie row by row, so on the 6-wide screen (1, 1) is index 7. Nothing checks the range,
  // and each use goes through screen_image, which raises the change count.
  static Pixel& at(int x, int y) { return screen_image().pixels[y * screen_image().width + x]; }
  // Sized for the fixture's screen, so it does not fit tests that open another size.
  static std::vector<Pixel> filled(Pixel value) {
    return std::vector<Pixel>(static_cast<std::size_t>(kWidth * kHeight), value);
  }

  std::vector<RuntimeError> errors;
};

TEST_F(ScreenTest, OpenScreenMakesATransparentBlackScreenOfTheGivenSize) {
  EXPECT_EQ(screen_image().width, kWidth);
  EXPECT_EQ(screen_image().height, kHeight);
  EXPECT_EQ(screen_image().pixels, filled(0));
}

TEST_F(ScreenTest, OpenScreenResetsTheTextState) {
  // Moved away from home first; otherwise an open_screen that left the cursor alone would pass as
  // well.
  move_text_cursor(TextCursor{7, 9});
  open_screen(kWidth, kHeight, 32, kCallLine);
  EXPECT_EQ(text_cursor().row, 1);
  EXPECT_EQ(text_cursor().column, 1);
  EXPECT_EQ(text_colour(), 0xFFFFFFFFu);
  EXPECT_EQ(background_colour(), 0xFF000000u);
}

TEST_F(ScreenTest, OpenScreenWithASizeOrDepthItCannotMakeRaisesIllegalFunctionCall) {
  struct Request {
    int width, height, bits_per_pixel;
  };
  // 5 x 5000 is just 25,000 pixels, so a limit on the area alone would not be enough: each side
  // needs its own.
  const Request requests[] = {{0, 5, 32}, {5, 0, 32},           {-1, 5, 32},  {5, 5, 8},
                              {5, 5, 0},  {100000, 100000, 32}, {5, 5000, 32}};
  for (const Request& request : requests) {
    SCOPED_TRACE(testing::Message()
                 << request.width << " x " << request.height << " x " << request.bits_per_pixel);
    errors.clear();
    // A marker on the old screen. If it survives, the refused call has not replaced the screen by
    // another of the same size.
    at(1, 1) = 0xFF123456;
    open_screen(request.width, request.height, request.bits_per_pixel, 4343);
    EXPECT_EQ(screen_image().width, kWidth);
    EXPECT_EQ(screen_image().height, kHeight);
    EXPECT_EQ(at(1, 1), 0xFF123456u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, kErrorIllegalFunctionCall.number);
    EXPECT_EQ(errors[0].message, "Illegal function call");
    EXPECT_EQ(errors[0].line, 4343u);
  }
}

TEST_F(ScreenTest, ClearScreenWritesOpaqueBlackAndHomesTheTextCursor) {
  // Drawing half-transparent white leaves pixels that are neither black nor opaque, so clearing
  // must set both colour and alpha.
  const ImageHandle half = add(kWidth, kHeight, std::vector<Pixel>(kWidth * kHeight, 0x80FFFFFF));
  draw_image(0, 0, half, kCallLine);
  move_text_cursor(TextCursor{3, 4});
  clear_screen();
  EXPECT_EQ(screen_image().pixels, filled(kBlack));
  EXPECT_EQ(text_cursor().row, 1);
  EXPECT_EQ(text_cursor().column, 1);
}

// The page paints the screen again only when this count has grown, so every way of drawing must
// grow it, and reading the screen without handing it out must not.
TEST_F(ScreenTest, TheChangeCountGrowsWithEveryDrawingOperationAndNotWithACopy) {
  const ImageHandle image = add(1, 1, {0x80FFFFFF});
  // Each entry takes the handle, needed or not, so that lambdas without captures fit one function
  // pointer type. A new way of drawing belongs in this table.
  const struct {
    const char* operation;
    void (*run)(ImageHandle);
  } operations[] = {
      {"fill_screen", [](ImageHandle) { fill_screen(kBlack); }},
      {"clear_screen", [](ImageHandle) { clear_screen(); }},
      {"draw_image", [](ImageHandle handle) { draw_image(1, 1, handle, kCallLine); }},
      {"replace_screen", [](ImageHandle) { replace_screen(kWidth, kHeight); }},
      {"screen_image", [](ImageHandle) { screen_image(); }},
      {"print_text", [](ImageHandle) { print_text("A", 1); }},
  };
  for (const auto& operation : operations) {
    const std::uint64_t before = screen_changes();
    operation.run(image);
    // Asks for growth and not for an exact step, so an operation may count more than once.
    EXPECT_GT(screen_changes(), before) << operation.operation;
  }
  const std::uint64_t before = screen_changes();
  Image copy;
  copy_screen(copy);
  EXPECT_EQ(screen_changes(), before);
}

// Image n, counted from 0, has handle -2 - n. This leaves -1 free to mean failure, and 0 names
// nothing.
TEST_F(ScreenTest, HandlesCountDownFromMinusTwo) {
  EXPECT_EQ(add(1, 1, {1}), -2);
  EXPECT_EQ(add(1, 1, {2}), -3);
  ASSERT_NE(find_image(-3), nullptr);
  EXPECT_EQ(find_image(-3)->pixels[0], 2u);
  EXPECT_EQ(find_image(-1), nullptr);
  EXPECT_EQ(find_image(0), nullptr);
  EXPECT_EQ(find_image(-4), nullptr);
}

TEST_F(ScreenTest, AnImageWhosePixelsDoNotFillItsSizeIsRefused) {
  // 2 x 2 needs four pixels and gets three. The refusals must not use up a handle, so -2 still
  // names nothing afterwards.
  EXPECT_EQ(add(2, 2, {1, 2, 3}), -1);
  EXPECT_EQ(add(-1, 1, {}), -1);
  EXPECT_EQ(find_image(-2), nullptr);
}

TEST_F(ScreenTest, CopyScreenCopiesEveryPixel) {
  // The first and the last pixel are marked to catch a copy that stops short. The second has alpha
  // 0x80, which must arrive as it is and not blended.
  at(0, 0) = 0xFF010203;
  at(kWidth - 1, kHeight - 1) = 0x80808080;
  Image copy;
  copy_screen(copy);
  EXPECT_EQ(copy.width, kWidth);
  EXPECT_EQ(copy.height, kHeight);
  EXPECT_EQ(copy.pixels, screen_image().pixels);
}

// The pixels are AARRGGBB: the image's, the screen's before drawing, and the screen's after it.
struct BlendCase {
  const char* what;
  Pixel source;
  Pixel screen;
  Pixel expected;
};

TEST_F(ScreenTest, BlendsOnePixelByItsAlpha) {
  // Alphas 127 and 128 add two halves, each rounded down, instead of weighing by alpha. With alpha
  // 127, green 0x01 over 0xFF gives 0 + 127 = 0x7F, where weighing would give 128. Other alphas
  // between 0 and 255 weigh and round: with alpha 200, red 10 over 250 is 7.84 + 53.92 = 61.76, so
  // 62 or 0x3E.
  const BlendCase cases[] = {
      {"alpha 0 leaves the screen pixel", 0x00FFFFFF, 0xFF123456, 0xFF123456},
      {"alpha 0 leaves even a transparent pixel", 0x00ABCDEF, 0x00000000, 0x00000000},
      {"alpha 255 replaces the pixel, alpha included", 0xFF0A0B0C, 0x80FFFFFF, 0xFF0A0B0C},
      {"alpha 128, black over white, gives 127", 0x80000000, 0xFFFFFFFF, 0xFF7F7F7F},
      {"alpha 127 adds the halves, each rounded down", 0x7FFF0102, 0xFF03FF05, 0xFF807F03},
      {"alpha 128 over a transparent pixel", 0x80102030, 0x00204060, 0x80183048},
      {"alpha 127 over a transparent pixel", 0x7F102030, 0x00204060, 0x7F183048},
      {"alpha 129 mixes instead of halving", 0x81FF0000, 0xFF00FF00, 0xFF817E00},
      {"alpha 64 over opaque rounds each channel", 0x40C80A00, 0xFF64FAFF, 0xFF7DBEBF},
      {"alpha 64 over alpha 64", 0x40C80AFF, 0x40640A00, 0x707D0A40},
      {"alpha 200 over alpha 100", 0xC80A80F0, 0x64FA4010, 0xDE3E72C0},
      {"alpha 1 over transparent black", 0x01FFFFFF, 0x00000000, 0x01010101},
      {"alpha 254, black over white: 0.99999994 rounds to 1", 0xFE000000, 0xFFFFFFFF, 0xFF010101},
  };
  // The screen's alpha affects the resulting alpha but not the colours. Alpha 64 over 64 gives 64
  // + 64 * 191 / 255 = 111.9, so 0x70, while red 200 over 100 gives 0x7D there just as it does
  // over an opaque pixel.
  for (const BlendCase& blend : cases) {
    SCOPED_TRACE(blend.what);
    reset_screen_for_tests();
    open_screen(1, 1, 32, kCallLine);
    // Written directly, because drawing could not set up a pixel of any chosen alpha without going
    // through the blend under test.
    screen_image().pixels[0] = blend.screen;
    draw_image(0, 0, add(1, 1, {blend.source}), kCallLine);
    EXPECT_EQ(screen_image().pixels[0], blend.expected)
        << std::hex << "got 0x" << screen_image().pixels[0];
  }
  EXPECT_TRUE(errors.empty());
}

// For every alpha from 1 to 254, a 256 x 256 image over a 256 x 256 screen: red meets every
// (source, screen) pair of values, green the same pairs swapped, and the screen alpha runs
// through every value, one a row.
TEST_F(ScreenTest, EveryBlendedAlphaAndChannelPairFollowsTheRules) {
  reset_screen_for_tests();
  open_screen(256, 256, 32, kCallLine);
  std::vector<Pixel> screen(256 * 256);
  std::vector<Pixel> image(256 * 256);
  for (Pixel y = 0; y < 256; ++y) {
    for (Pixel x = 0; x < 256; ++x) {
      // At x = 3, y = 5 the screen pixel is 0x05050306 and the image pixel 0x000305FC: red meets 3
      // over 5 and green 5 over 3. The image's alpha is left 0 here and filled in for each round.
      screen[y * 256 + x] = y << 24 | y << 16 | x << 8 | (x ^ y);
      image[y * 256 + x] = x << 16 | y << 8 | (255 - x);
    }
  }
  // Counts mismatches over all rounds. The test compares over 16 million pixels, so after five
  // reports it stops comparing, lest a broken blend flood the output.
  int wrong = 0;
  for (Pixel alpha = 1; alpha < 255; ++alpha) {
    for (Pixel& pixel : image) pixel = alpha << 24 | (pixel & 0xFFFFFF);
    // Each round must start from the same screen, since the draw before it has changed the pixels.
    screen_image().pixels = screen;
    draw_image(0, 0, add(256, 256, image), kCallLine);
    for (std::size_t i = 0; i < screen.size() && wrong < 5; ++i) {
      const int sa = static_cast<int>(alpha);
      const auto channel = [](Pixel pixel, int shift) {
        return static_cast<int>(pixel >> shift & 0xFF);
      };
      const Pixel got = screen_image().pixels[i];
      // Ordered blue, green, red, alpha, so that entry k belongs to the byte at bit 8 * k. The
      // values come from the separate reference functions and not from the drawing code.
      const int expected[4] = {reference_channel(sa, channel(image[i], 0), channel(screen[i], 0)),
                               reference_channel(sa, channel(image[i], 8), channel(screen[i], 8)),
                               reference_channel(sa, channel(image[i], 16), channel(screen[i], 16)),
                               reference_alpha(sa, channel(screen[i], 24))};
      for (int k = 0; k < 4; ++k) {
        if (channel(got, 8 * k) != expected[k]) {
          ADD_FAILURE() << std::hex << "0x" << image[i] << " over 0x" << screen[i] << " gave 0x"
                        << got << ", channel " << k << " should be " << std::dec << expected[k];
          ++wrong;
          // One report for a pixel is enough, even if several of its channels are wrong.
          break;
        }
      }
    }
  }
}

TEST(RoundToEven, RoundsToNearestWithTiesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // 2.4999998f and 2.5000002f are the floats next to 2.5, so a tie must be recognised exactly.
  // 8388609 is 2^23 + 1, where floats have no fraction left: adding 0.5 and rounding down would
  // give 8388610. Values beyond int are clamped to its limits, and NaN gives 0.
  const Case cases[] = {
      {2.5f, 2},
      {3.5f, 4},
      {-0.5f, 0},
      {0.5f, 0},
      {1.5f, 2},
      {-1.5f, -2},
      {-2.5f, -2},
      {-3.5f, -4},
      {2.4999998f, 2},
      {2.5000002f, 3},
      {-2.5000002f, -3},
      {7.0f, 7},
      {-0.0f, 0},
      {8388609.0f, 8388609},
      {1e10f, INT_MAX},
      {-1e10f, INT_MIN},
      {std::numeric_limits<float>::infinity(), INT_MAX},
      {-std::numeric_limits<float>::infinity(), INT_MIN},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(round_to_even(c.value), c.expected) << c.value;
  }
}

TEST_F(ScreenTest, ThePositionIsRoundedTiesToEven) {
  struct Case {
    float x, y;
    int column, row;
  };
  // 2.5 and 3.5 go to 2 and 4, where rounding halves up would give 3 and 4. -0.5 goes to 0, so the
  // dot stays on the screen; rounding away from zero would push it off.
  const Case cases[] = {
      {2.5f, 1.0f, 2, 1}, {3.5f, 1.0f, 4, 1},   {1.0f, 2.5f, 1, 2},
      {1.0f, 3.5f, 1, 4}, {-0.5f, -0.5f, 0, 0}, {1.4f, 1.6f, 1, 2},
  };
  const ImageHandle dot = add(1, 1, {0xFFABCDEF});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    clear_screen();
    draw_image(c.x, c.y, dot, kCallLine);
    std::vector<Pixel> expected = filled(kBlack);
    // For (1.4, 1.6) the dot belongs in column 1, row 2, which is index 2 * 6 + 1 = 13. Comparing
    // the whole screen also catches stray pixels.
    expected[c.row * kWidth + c.column] = 0xFFABCDEF;
    EXPECT_EQ(screen_image().pixels, expected);
  }
}

// A 4 x 2 image whose first row is an opaque, a transparent and two half-alpha pixels, so that a
// cut can fall inside each kind of stretch.
constexpr int kSpriteWidth = 4;
constexpr int kSpriteHeight = 2;
// The low byte tells the pixels apart, so a shifted copy shows. The half-alpha values are even and
// halve exactly over black: 6 becomes 3 and 8 becomes 4. The second row is wholly opaque.
const std::vector<Pixel> kSprite = {0xFF000001, 0x00FFFFFF, 0x80000006, 0x80000008,
                                    0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005};
// The same pixels as they look drawn over opaque black.
const std::vector<Pixel> kSpriteOverBlack = {0xFF000001, kBlack,     0xFF000003, 0xFF000004,
                                             0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005};

// The screen after drawing the sprite at (left, top) over black, pixel by pixel.
std::vector<Pixel> sprite_drawn_at(int left, int top, int width, int height) {
  std::vector<Pixel> screen(static_cast<std::size_t>(width * height), kBlack);
  for (int y = 0; y < kSpriteHeight; ++y) {
    for (int x = 0; x < kSpriteWidth; ++x) {
      const int column = left + x;
      const int row = top + y;
      // Tests each pixel by itself instead of working out a clipped rectangle, so a clipping
      // mistake in draw_image is not repeated here. With left = -1, sprite column 0 is skipped and
      // column 1 lands in screen column 0.
      if (column >= 0 && column < width && row >= 0 && row < height) {
        screen[row * width + column] = kSpriteOverBlack[y * kSpriteWidth + x];
      }
    }
  }
  return screen;
}

TEST_F(ScreenTest, WhatFallsOffTheScreenIsCutOff) {
  struct Case {
    const char* what;
    int x, y;
  };
  // The half-alpha pair is in sprite columns 2 and 3. At x = -3 just column 3 is left, and at x =
  // 3 the screen's edge falls between the two. At (5, 4) a single sprite pixel remains.
  const Case cases[] = {
      {"inside", 1, 1},
      {"cut on the left", -1, 1},
      {"cut on the left inside the blended stretch", -3, 1},
      {"cut on the right", 4, 1},
      {"cut on the right inside the blended stretch", 3, 1},
      {"cut at the top", 1, -1},
      {"cut at the bottom", 1, 4},
      {"cut at two sides", -2, -1},
      {"bottom-right corner", 5, 4},
  };
  const ImageHandle sprite = add(kSpriteWidth, kSpriteHeight, kSprite);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_screen();
    draw_image(static_cast<float>(c.x), static_cast<float>(c.y), sprite, kCallLine);
    EXPECT_EQ(screen_image().pixels, sprite_drawn_at(c.x, c.y, kWidth, kHeight));
  }
  // Being cut off is no error.
  EXPECT_TRUE(errors.empty());
}

// An image with no pixel but opaque ones is copied row by row, each row to its own screen row.
TEST_F(ScreenTest, AWhollyOpaqueImageIsCopiedRowByRow) {
  const std::vector<Pixel> pixels = {0xFF000001, 0xFF000002, 0xFF000003,
                                     0xFF000004, 0xFF000005, 0xFF000006};
  const ImageHandle image = add(3, 2, pixels);
  clear_screen();
  draw_image(2, 1, image, kCallLine);
  std::vector<Pixel> expected = filled(kBlack);
  for (int y = 0; y < 2; ++y) {
    // The image's second row starts at index (1 + 1) * 6 + 2 = 14, so a copy that stepped by the
    // image's width instead of the screen's would differ.
    for (int x = 0; x < 3; ++x) expected[(1 + y) * kWidth + 2 + x] = pixels[y * 3 + x];
  }
  EXPECT_EQ(screen_image().pixels, expected);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScreenTest, AnImageWhollyOffTheScreenDrawsNothing) {
  const float kHuge = 1e9f;
  const float kInfinity = std::numeric_limits<float>::infinity();
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The first four miss the screen by the smallest step: -4 and -2 are the sprite's size negated,
  // 6 and 5 the screen's. 1e9 still fits an int, while infinity does not. NaN must draw nothing
  // although round_to_even turns it into 0, a column and row on the screen.
  const float positions[][2] = {{-4, 0},     {6, 0},         {0, -2},         {0, 5},
                                {-kHuge, 0}, {kHuge, kHuge}, {0, -kInfinity}, {kInfinity, 0},
                                {kNaN, 1},   {1, kNaN}};
  const ImageHandle sprite = add(kSpriteWidth, kSpriteHeight, kSprite);
  for (const auto& position : positions) {
    SCOPED_TRACE(testing::Message() << "(" << position[0] << ", " << position[1] << ")");
    clear_screen();
    draw_image(position[0], position[1], sprite, kCallLine);
    EXPECT_EQ(screen_image().pixels, filled(kBlack));
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScreenTest, AnImageLargerThanTheScreenCoversIt) {
  std::vector<Pixel> pixels((kWidth + 4) * (kHeight + 4));
  // Each pixel carries its own index, so a wrong offset shows in the value.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | static_cast<Pixel>(i);
  // The 10 x 9 image sticks out on all four sides. Screen pixel (0, 0) shows image column 2, row
  // 3, which is index 3 * 10 + 2 = 32.
  draw_image(-2, -3, add(kWidth + 4, kHeight + 4, pixels), kCallLine);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(at(x, y), pixels[(y + 3) * (kWidth + 4) + x + 2]) << x << ", " << y;
    }
  }
}

TEST_F(ScreenTest, AHandleThatNamesNoImageDrawsNothingAndRaisesInvalidHandle) {
  // A white image that would cover the screen is registered, so a bad handle mistakenly resolved
  // to it would be seen.
  const ImageHandle loaded = add(kWidth, kHeight, std::vector<Pixel>(kWidth * kHeight, 0xFFFFFFFF));
  // loaded - 1 is the next handle, not yet given out. INT32_MIN has no positive counterpart, so a
  // lookup that negated the handle would overflow.
  const ImageHandle handles[] = {-1, 0, 1, loaded - 1, INT32_MIN, INT32_MAX};
  clear_screen();
  for (const ImageHandle handle : handles) {
    SCOPED_TRACE(handle);
    errors.clear();
    draw_image(0, 0, handle, 4321);
    EXPECT_EQ(screen_image().pixels, filled(kBlack));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, kErrorInvalidHandle.number);
    EXPECT_EQ(errors[0].message, "Invalid handle");
    EXPECT_EQ(errors[0].line, 4321u);
  }
}

// The housekeeping thread copies the screen while the game thread draws: every copy must be the
// screen between two drawing operations, never one half drawn. The game thread draws until the
// copies have seen the screen change often enough to prove that they were taken while it drew;
// the limit only bounds a run in which they never do.
TEST_F(ScreenTest, ACopyTakenWhileDrawingSeesWholeOperationsOnly) {
  constexpr int kSide = 400;
  constexpr int kChangesWanted = 20;
  constexpr int kDrawLimit = 100'000;
  reset_screen_for_tests();
  open_screen(kSide, kSide, 32, kCallLine);
  // Opaque white over a cleared black screen: between two operations all pixels are equal, so two
  // colours within one copy mean a half-drawn screen.
  const ImageHandle white = add(kSide, kSide, std::vector<Pixel>(kSide * kSide, 0xFFFFFFFF));
  // Each thread reads what the other writes: the game thread ends the copying loop through this
  // flag, and the copying loop ends the drawing through changes_seen. Both must therefore be
  // atomic.
  std::atomic<bool> drawing{true};
  std::atomic<int> changes_seen{0};
  std::thread game([&] {
    for (int i = 0; i < kDrawLimit && changes_seen.load() < kChangesWanted; ++i) {
      clear_screen();
      draw_image(0, 0, white, kCallLine);
    }
    drawing = false;
  });
  Image copy;
  int torn = 0;
  // Empty until the first copy is taken, so that copy does not count as a change.
  std::optional<Pixel> last_seen;
  while (drawing) {
    copy_screen(copy);
    // Adds up differing pixels, not copies, so a single torn copy can raise the count by
    // thousands.
    for (const Pixel pixel : copy.pixels) torn += pixel != copy.pixels[0] ? 1 : 0;
    // A copy unlike the one before it: a drawing operation came between the two copies.
    if (last_seen && copy.pixels[0] != *last_seen) ++changes_seen;
    last_seen = copy.pixels[0];
  }
  // The thread uses this function's locals by reference, so it must have ended before they go
  // away.
  game.join();
  EXPECT_EQ(torn, 0);
  // Without this a run in which no copy fell between the drawing operations would pass, with zero
  // torn pixels proving nothing.
  EXPECT_GE(changes_seen.load(), kChangesWanted) << "the copies did not overlap the drawing";
}

}  // namespace
