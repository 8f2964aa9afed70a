/*
 * Runs update_ship on a GameState set up by hand and checks the pixel drawn at the ship's position
 * together with the shot, alien and score fields left behind. One call is one frame, and the state
 * carries over from call to call, so firing_timer counts the frames a shot has been out. The ship
 * stands at (200, 300) throughout, and the alien is moved into or out of the shot's way. Tests
 * that loop over cases put the fields a hit changes back before the next case.
 */
#include "game/ship.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

class ShipTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    state.player_x = 200;
    state.player_y = 300;
  }

  // An alien that a shot from (200, 300) hits.
  void alien_in_range() {
    // With the ship's x at 200, a hit needs alien_x from 95 to 200 and alien_y from 143 to 200;
    // 150 lies inside both.
    state.alien_x = 150;
    state.alien_y = 150;
    state.alien_present = 1;
  }
  void alien_out_of_range() {
    // Only x rules the hit out: 400 is to the right of the ship, while y 150 would do.
    state.alien_x = 400;
    state.alien_y = 150;
    state.alien_present = 1;
  }
};

TEST_F(ShipTest, DrawsTheFiringImageOnlyWhileAShotIsOut) {
  alien_out_of_range();
  update_ship(state);
  EXPECT_EQ(pixel_at(200, 300), kShipColour);
  EXPECT_EQ(state.firing_timer, 0);

  state.firing = 1;
  update_ship(state);
  EXPECT_EQ(pixel_at(200, 300), kShipFiringColour);
  EXPECT_EQ(state.firing_timer, 1);
}

// The ship's x, 200, is compared on both axes: a hit needs alien_x <= 200 <= alien_x + 105 and
// alien_y <= 200 <= alien_y + 57. So alien_y 143 still hits, as 143 + 57 = 200, and 142 misses by
// one.
TEST_F(ShipTest, HitBoundsAreInclusiveAndBothTestTheShipsX) {
  const struct {
    float alien_x, alien_y;
    bool hits;
  } cases[] = {
      {200, 200, true},  {95, 200, true},   {94, 200, false},  {201, 200, false}, {200, 143, true},
      {200, 142, false}, {150, 201, false}, {100, 300, false},  // the ship's y would be in range,
                                                                // but y is never tested
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "alien " << c.alien_x << "," << c.alien_y);
    state.alien_x = c.alien_x;
    state.alien_y = c.alien_y;
    // A hit clears firing and raises the count, so without these resets the case after a hit would
    // have no shot out.
    state.alien_exploding = 0;
    state.aliens_shot = 0;
    state.firing = 1;
    state.firing_timer = 0;
    update_ship(state);
    EXPECT_EQ(state.aliens_shot, c.hits ? 1 : 0);
    EXPECT_EQ(state.alien_exploding, c.hits ? 1 : 0);
    EXPECT_EQ(state.firing, c.hits ? 0 : 1);
  }
}

TEST_F(ShipTest, AHitExplodesTheAlienAndKeepsTheShotsCount) {
  alien_in_range();
  state.firing = 1;
  state.firing_timer = 6;
  update_ship(state);
  EXPECT_EQ(pixel_at(200, 300), kShipFiringColour);  // the hit frame shows the firing ship
  EXPECT_EQ(state.alien_exploding, 1);
  EXPECT_EQ(state.alien_present, 0);
  EXPECT_EQ(state.aliens_shot, 1);
  EXPECT_EQ(state.firing, 0);
  // The hit frame is counted too, 6 to 7, and ending the shot by a hit does not clear the timer.
  EXPECT_EQ(state.firing_timer, 7);
}

TEST_F(ShipTest, AShotRunsOutAfter50Frames) {
  alien_out_of_range();
  state.firing = 1;
  // Makes 49 calls; the 50th, below, ends the shot and clears its timer.
  for (int frame = 1; frame < 50; ++frame) update_ship(state);
  EXPECT_EQ(state.firing, 1);
  EXPECT_EQ(state.firing_timer, 49);
  update_ship(state);
  EXPECT_EQ(state.firing, 0);
  EXPECT_EQ(state.firing_timer, 0);
}

// A hit in the k-th frame leaves k behind, so the next shot is out for only 50 - k frames.
TEST_F(ShipTest, TheShotAfterAHitIsShorter) {
  for (const int k : {1, 10, 49}) {
    SCOPED_TRACE(k);
    state.firing = 1;
    state.firing_timer = 0;
    alien_out_of_range();
    // k - 1 frames that miss, none for k = 1, so that the hit falls in frame k.
    for (int frame = 1; frame < k; ++frame) update_ship(state);
    alien_in_range();
    update_ship(state);
    ASSERT_EQ(state.firing_timer, static_cast<float>(k));

    alien_out_of_range();
    state.firing = 1;
    int frames_out = 0;
    // The timer goes on from k: after a hit in frame 10 the next shot ends after 40 frames, after
    // one in frame 49 it ends after a single frame.
    while (state.firing == 1) {
      update_ship(state);
      ++frames_out;
    }
    EXPECT_EQ(frames_out, 50 - k);
    EXPECT_EQ(state.firing_timer, 0);
  }
}

TEST_F(ShipTest, ShootingAnExplosionCountsAgainWithoutRestartingIt) {
  alien_in_range();
  // The alien is no longer present, yet the shot still counts: the hit depends on the position
  // alone.
  state.alien_present = 0;
  state.alien_exploding = 1;
  state.explosion_timer = 70;
  state.aliens_shot = 3;
  state.firing = 1;
  update_ship(state);
  EXPECT_EQ(state.aliens_shot, 4);
  EXPECT_EQ(state.alien_exploding, 1);
  EXPECT_EQ(state.explosion_timer, 70);
}

TEST_F(ShipTest, NoShotNoHit) {
  alien_in_range();
  update_ship(state);
  EXPECT_EQ(state.aliens_shot, 0);
  EXPECT_EQ(state.alien_present, 1);
}

}  // namespace
