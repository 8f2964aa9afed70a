/*
 * Writes pictures with write_screenshot and checks both outcomes: a good picture must survive the
 * trip to disk and back, and a failure must be reported as false. The fixture resets the screen
 * around each test and removes the file afterwards.
 */
#include "app/replay/replay_screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/screen/screen.h"
#include "platform/testing.h"

namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_screen_for_tests(); }
  void TearDown() override {
    reset_screen_for_tests();
    std::filesystem::remove(path_);
  }
  // The process id keeps test processes running at the same time off each other's file.
  const std::string path_ =
      (std::filesystem::temp_directory_path() / ("ailen-shot-" + std::to_string(getpid()) + ".png"))
          .string();
};

// Read back by the platform's own loader: every pixel comes back with its colour and its alpha.
TEST_F(ScreenshotTest, WritesEachPixelWithItsOwnAlpha) {
  Image picture;
  picture.width = 3;
  picture.height = 2;
  // Alpha is the top byte. The last pixel has alpha 1 of 255, so scaling its colour by alpha on
  // the way would lose 0x234567.
  picture.pixels = {0xFF000000, 0x00000000, 0x80FF0000, 0xFF00FF00, 0x7F0000FF, 0x01234567};
  ASSERT_TRUE(write_screenshot(path_, picture));

  const Image* written = find_image(load_image(path_));
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->width, 3);
  EXPECT_EQ(written->height, 2);
  EXPECT_EQ(written->pixels, picture.pixels);
}

TEST_F(ScreenshotTest, ReportsAFileThatCannotBeWrittenAndAnEmptyPicture) {
  Image picture;
  picture.width = 3;
  picture.height = 2;
  // Six pixels fit 3 by 2, leaving the missing folder as the reason for the refusal.
  picture.pixels.assign(6, 0xFF000000);
  EXPECT_FALSE(write_screenshot("/nonexistent-folder/shot.png", picture));
  EXPECT_FALSE(write_screenshot(path_, Image{}));
}

}  // namespace
