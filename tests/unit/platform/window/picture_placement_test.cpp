// Where the picture goes in the window, and the Alt+Enter cycle.
#include "platform/window/picture_placement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
  Placement placement;
  int area_width, area_height;
  PlacedRect expected;
};

class Placements : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placements, OfThe499By415Picture) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(place_picture(c.placement, 499, 415, c.area_width, c.area_height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placements,
    ::testing::Values(
        PlacementCase{Placement::fit, 499, 415, {0, 0, 499, 415}},  // the window: one to one
        PlacementCase{Placement::fit, 1920, 1080, {311, 0, 1298, 1080}},
        PlacementCase{Placement::fit, 998, 2000, {0, 585, 998, 830}},
        PlacementCase{Placement::centred, 1920, 1080, {710, 332, 499, 415}},
        PlacementCase{Placement::integer, 1920, 1080, {461, 125, 998, 830}},
        PlacementCase{Placement::integer, 400, 300, {-49, -57, 499, 415}},  // never below 1:1
        PlacementCase{Placement::stretched, 1920, 1080, {0, 0, 1920, 1080}}));

TEST(ScreenModeTest, AltEnterCyclesThroughFourFullScreensBackToTheWindow) {
  ScreenMode mode;
  EXPECT_FALSE(mode.full_screen);
  const Placement expected[] = {Placement::centred, Placement::integer, Placement::fit,
                                Placement::stretched};
  for (Placement placement : expected) {
    mode = next_screen_mode(mode);
    EXPECT_TRUE(mode.full_screen);
    EXPECT_EQ(mode.placement, placement);
  }
  mode = next_screen_mode(mode);
  EXPECT_FALSE(mode.full_screen);
  EXPECT_EQ(mode.placement, Placement::fit);
}

}  // namespace
