/*
 * Follows the beam frame by frame through update_beam(), from its trigger by the alien's x,
 * through six stages of 40 frames, to a strike or an end without one. The tests either let the
 * trigger start the beam or use beam_out() to put it straight into a chosen frame, then check the
 * shared state, the pixel at the beam's position and the return value. That value is true when a
 * strike takes the ship's last health. Lock, active flag and timer go back to zero together, which
 * frees the beam for the next trigger.
 */
#include "game/beam.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

class BeamTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // This ship is in line with x from 200 to 241; the beam positions and alien positions below
    // are chosen around that.
    state.player_x = 200;
    state.player_y = 200;
    state.health = 50;
  }

  // A beam that is out at (x, 50) with `timer` frames behind it.
  void beam_out(float x, float timer) {
    state.beam_locked = 1;
    state.beam_active = 1;
    state.beam_x = x;
    state.beam_y = 50;
    // The timer counts frames already played, so the next update plays frame timer + 1.
    state.beam_timer = timer;
  }

  bool idle() const {
    return state.beam_locked == 0 && state.beam_active == 0 && state.beam_timer == 0;
  }
};

TEST_F(BeamTest, TriggerBoundsAreInclusiveAndBothTestTheAliensX) {
  // alien_x must lie in player_x to player_x + 41 and also in player_y to player_y + 45. With the
  // ship at (200, 160), 206 passes the first range but not the second, which ends at 205. At (200,
  // 300) the ranges 200 to 241 and 300 to 345 don't meet, so no alien_x starts the beam.
  const struct {
    float player_x, player_y, alien_x;
    bool starts;
  } cases[] = {
      {200, 200, 199, false}, {200, 200, 200, true},  {200, 200, 241, true},
      {200, 200, 242, false}, {200, 160, 205, true},  {200, 160, 206, false},
      {200, 300, 200, false}, {200, 300, 241, false}, {200, 300, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player_x << "," << c.player_y << " alien_x " << c.alien_x);
    // A beam started by one case would stay locked and block the trigger in the next.
    state.beam_locked = state.beam_active = state.beam_timer = 0;
    state.player_x = c.player_x;
    state.player_y = c.player_y;
    state.alien_x = c.alien_x;
    state.alien_y = 999;  // the alien's y takes no part
    update_beam(state);
    EXPECT_EQ(state.beam_active, c.starts ? 1 : 0);
    EXPECT_EQ(state.beam_locked, c.starts ? 1 : 0);
  }
}

TEST_F(BeamTest, StartsWhereTheAlienIsAndDrawsStageOneAtOnce) {
  state.alien_x = 220;
  state.alien_y = 30;
  state.alien_present = 0;  // neither absence nor an explosion stops the trigger
  state.alien_exploding = 1;
  EXPECT_FALSE(update_beam(state));
  EXPECT_EQ(state.beam_x, 220);
  EXPECT_EQ(state.beam_y, 30);
  EXPECT_EQ(state.beam_timer, 1);
  EXPECT_EQ(pixel_at(220, 30), beam_colour(1));

  state.alien_x = 400;  // the beam stays where it started
  state.alien_y = 300;
  update_beam(state);
  EXPECT_EQ(state.beam_x, 220);
  EXPECT_EQ(state.beam_y, 30);
  EXPECT_EQ(state.beam_timer, 2);
}

TEST_F(BeamTest, ALockedBeamIsNotRestarted) {
  beam_out(230, 10);
  // In trigger range, so nothing but the lock keeps the beam at 230.
  state.alien_x = 210;
  update_beam(state);
  EXPECT_EQ(state.beam_x, 230);
  EXPECT_EQ(state.beam_timer, 11);
}

TEST_F(BeamTest, EachStageIsShownFor40Frames) {
  const struct {
    float timer_after;
    int stage;
  } cases[] = {{1, 1},   {40, 1},  {41, 2},  {80, 2},  {81, 3},  {120, 3},
               {121, 4}, {160, 4}, {161, 5}, {200, 5}, {201, 6}, {240, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer_after);
    // All stages are drawn at the same place; without this an earlier picture could still be
    // there.
    clear_screen();
    beam_out(10, c.timer_after - 1);  // out of the ship's line: no strike
    update_beam(state);
    EXPECT_EQ(pixel_at(10, 50), beam_colour(c.stage));
    EXPECT_EQ(state.beam_timer, c.timer_after);
  }
}

TEST_F(BeamTest, EndsUndrawnInIts241stFrameWithoutAStrike) {
  beam_out(10, 240);
  EXPECT_FALSE(update_beam(state));
  EXPECT_EQ(pixel_at(10, 50), kBlack);
  EXPECT_TRUE(idle());
  EXPECT_EQ(state.health, 50);
}

TEST_F(BeamTest, StrikesOnlyInStageSixAndOnlyAShipInLineWithItsX) {
  const struct {
    float beam_x, timer_before;
    bool strikes;
  } cases[] = {
      {220, 199, false}, {220, 200, true},  {220, 239, true},  {200, 200, true},
      {241, 200, true},  {242, 200, false}, {199, 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "beam_x " << c.beam_x << " timer " << c.timer_before);
    state.health = 50;
    clear_screen();
    beam_out(c.beam_x, c.timer_before);
    state.alien_x = 0;  // no new trigger
    EXPECT_FALSE(update_beam(state));
    EXPECT_EQ(state.health, c.strikes ? 49 : 50);
    EXPECT_EQ(idle(), c.strikes);
    EXPECT_NE(pixel_at(c.beam_x, 50), kBlack);  // drawn before the strike
  }
}

TEST_F(BeamTest, AStrikeThatTakesTheLastHealthDestroysTheShip) {
  const struct {
    float health_before;
    // The ship is destroyed when health ends at 0 or below: 2 leaves 1 and it survives, while 1
    // and 0 leave 0 and -1.
    bool destroyed;
  } cases[] = {{2, false}, {1, true}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health_before);
    state.health = c.health_before;
    beam_out(210, 230);
    EXPECT_EQ(update_beam(state), c.destroyed);
    EXPECT_EQ(state.health, c.health_before - 1);
    EXPECT_TRUE(idle());
  }
}

TEST_F(BeamTest, ANewBeamCanStartInTheFrameAfterAStrike) {
  beam_out(210, 220);
  // In range during both calls, yet the first one just strikes and frees the beam; the second
  // starts the new one.
  state.alien_x = 205;
  update_beam(state);
  EXPECT_TRUE(idle());
  update_beam(state);
  EXPECT_EQ(state.beam_x, 205);
  EXPECT_EQ(state.beam_timer, 1);
}

TEST_F(BeamTest, AMissingImageRaisesInvalidHandle) {
  state.beam_images[0] = -1;
  beam_out(10, 0);
  update_beam(state);
  EXPECT_EQ(errors, std::vector<unsigned>{kErrorInvalidHandle.number});
  // The failed drawing does not hold up the beam: its frame is still counted.
  EXPECT_EQ(state.beam_timer, 1);
}

}  // namespace
