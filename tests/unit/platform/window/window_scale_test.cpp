// The size the window opens at: a chosen factor, or the largest within 80 % of the screen.
#include "platform/window/window_scale.h"

#include <gtest/gtest.h>

namespace {

constexpr WindowScale kAutomatic{true, 1};

struct ScaleCase {
  WindowScale scale;
  int area_width, area_height;
  int factor;
};

class WindowScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScales, OfThe499By415Picture) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(window_scale_factor(c.scale, 499, 415, c.area_width, c.area_height), c.factor)
      << c.area_width << "x" << c.area_height;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowScales,
    ::testing::Values(
        // The height decides on a wide screen: 3 x 415 = 1245 passes 864, 80 % of 1080.
        ScaleCase{kAutomatic, 1920, 1080, 2}, ScaleCase{kAutomatic, 3840, 2160, 4},
        ScaleCase{kAutomatic, 1024, 768, 1},
        // The width decides on a tall one.
        ScaleCase{kAutomatic, 1600, 2560, 2},
        // Exactly 80 % is within; a pixel less is not.
        ScaleCase{kAutomatic, 4 * 499 * 5 / 4, 4 * 415 * 5 / 4 + 5, 4},
        ScaleCase{kAutomatic, 4 * 499 * 5 / 4 - 1, 4000, 3},
        // Never below one to one, never above the largest.
        ScaleCase{kAutomatic, 320, 200, 1}, ScaleCase{kAutomatic, 0, 0, 1},
        ScaleCase{kAutomatic, 15360, 8640, 8},
        // A chosen factor whatever the screen.
        ScaleCase{{false, 3}, 1024, 768, 3}, ScaleCase{{false, 1}, 3840, 2160, 1},
        ScaleCase{{false, 8}, 640, 480, 8}));

TEST(WindowScales, APictureNotYetShownTakesTheChosenFactorOrOne) {
  EXPECT_EQ(window_scale_factor({false, 5}, 0, 0, 1920, 1080), 5);
  EXPECT_EQ(window_scale_factor(kAutomatic, 0, 0, 1920, 1080), 1);
}

}  // namespace
