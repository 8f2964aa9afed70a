// Where the picture goes in the window, the Alt+Enter cycle, and the program's folder.
#include <gtest/gtest.h>

#include "platform/program/program_folder.h"
#include "platform/window/picture_placement.h"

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

struct FolderCase {
  const char* path;
  const char* folder;
  const char* name;
};

class Folders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(Folders, CutAfterTheLastSeparator) {
  EXPECT_EQ(folder_of(GetParam().path), GetParam().folder);
  EXPECT_EQ(program_name_of(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Folders,
    ::testing::Values(FolderCase{"/opt/game/ailen", "/opt/game/", "ailen"},
                      FolderCase{"./ailen", "./", "ailen"}, FolderCase{"ailen", "", "ailen"},
                      FolderCase{"C:\\games\\ailen.exe", "C:\\games\\", "ailen.exe"},
                      FolderCase{"C:ailen.exe", "C:", "ailen.exe"}));

}  // namespace
