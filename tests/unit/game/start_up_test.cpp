/*
 * Runs start_up on a new GameState with the working directory switched first, because the images
 * are found relative to it. One test starts in the asset directory and checks the handles, the
 * ship's place, the generator's state and the screen size. The other starts in an empty directory
 * and plays two frames to show that failed loads surface only as drawing errors. The working
 * directory belongs to the whole process, so each test puts it back straight after start_up.
 */
#include "game/start_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/play_level.h"
#include "support/frame_loop_fixture.h"

namespace {

GameHost seeded(double seed) {
  GameHost host;
  host.seed = seed;
  return host;
}

using StartUpTest = FrameLoopFixture;

TEST_F(StartUpTest, LoadsTheImagesPlacesTheShipAndSeedsPlacesTheShipAndSeeds) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(AILEN_ASSET_DIR);
  GameState fresh;
  start_up(fresh, seeded(43200));
  std::filesystem::current_path(previous);

  const std::vector<ImageHandle> handles = {
      fresh.alien_image,    fresh.explosion_image, fresh.ship_image,     fresh.ship_firing_image,
      fresh.beam_images[0], fresh.beam_images[1],  fresh.beam_images[2], fresh.beam_images[3],
      fresh.beam_images[4], fresh.beam_images[5]};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    // A loaded image has a handle of -2 or below, since -1 marks a failed load; the inner loop
    // checks that no two images share one.
    EXPECT_LE(handles[i], -2) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]);
  }
  EXPECT_EQ(fresh.player_x, 200);
  EXPECT_EQ(fresh.player_y, 200);
  EXPECT_EQ(fresh.level, 0);
  EXPECT_EQ(generator->state, 5825792u);
  EXPECT_EQ(screen_image().width, 499);
  EXPECT_EQ(screen_image().height, 415);
}

TEST_F(StartUpTest, MissingImagesAreReportedWhenDrawnAndTheGameGoesOn) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("ailen-empty-" + std::to_string(getpid()));
  std::filesystem::create_directory(empty);
  std::filesystem::current_path(empty);
  GameState fresh;
  start_up(fresh, seeded(1));
  std::filesystem::current_path(previous);
  // Removed only once it is no longer the working directory; remove deletes a directory only if it
  // is empty.
  std::filesystem::remove(empty);
  EXPECT_EQ(fresh.alien_image, -1);
  EXPECT_EQ(fresh.beam_images[5], -1);

  fresh.player_y = 300;  // no beam
  // Each frame makes two failed draws, so the two frames leave the four errors expected below.
  EXPECT_EQ(play_frame(fresh), FrameEnd::played);
  EXPECT_EQ(play_frame(fresh), FrameEnd::played);
  // The alien and the ship, in each frame.
  EXPECT_EQ(errors, std::vector<unsigned>(4, kErrorInvalidHandle.number));
}

}  // namespace
