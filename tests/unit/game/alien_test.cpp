#include "game/alien.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

namespace {

class AlienTest : public GameFixture {
 protected:
  // An alien standing in the screen, moving right, far from the end of its run.
  void place_walking_alien(float delay) {
    state.alien_present = 1;
    state.alien_x = 100;
    state.alien_y = 100;
    state.alien_dir = 0;
    state.run_length = 134;
    state.run_steps = 0;
    state.step_tick = 0;
    state.alien_step_delay = delay;
  }
};

// The generator's next `count` whole numbers below `range`, drawn from a copy, so that the
// generator itself is left as it was.
std::vector<float> upcoming_draws(RandomGenerator generator, int count, double range) {
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(
        static_cast<float>(std::floor(static_cast<double>(generator.next_unit()) * range)));
  }
  return draws;
}

// The first generator state from `from` on whose next draw below 4 is `side` and whose next draw
// below 135 is below 52 (when `short_first_run` is set) or not.
std::uint32_t state_for_spawn(float side, bool short_first_run, std::uint32_t from = 1) {
  for (std::uint32_t candidate = from;; ++candidate) {
    RandomGenerator generator{candidate};
    const float drawn_side = upcoming_draws(generator, 1, 4)[0];
    generator.next_unit();
    const bool short_run = upcoming_draws(generator, 1, 135)[0] < 52;
    if (drawn_side == side && short_run == short_first_run) return candidate;
  }
}

struct SpawnCase {
  float side;
  bool short_first_run;
  float fixed;      // the coordinate the edge fixes
  bool fixed_is_x;  // which coordinate that is
  double random_range;
};

class SpawnTest : public AlienTest, public ::testing::WithParamInterface<SpawnCase> {};

// Draw order: side, run length (draws below 52 are drawn again), then the free coordinate.
TEST_P(SpawnTest, PlacesTheAlienAtItsEdgeHeadingIn) {
  const SpawnCase& c = GetParam();
  generator->state = state_for_spawn(c.side, c.short_first_run);
  std::vector<float> run_draws = upcoming_draws(*generator, 6, 135);
  std::vector<float> coordinate_draws = upcoming_draws(*generator, 6, c.random_range);
  std::size_t run_draw = 1;
  while (run_draws[run_draw] < 52) ++run_draw;
  state.alien_step_delay = 5;  // no step in this frame

  update_alien(state);

  EXPECT_EQ(state.spawn_side, c.side);
  EXPECT_EQ(state.alien_dir, c.side);
  EXPECT_EQ(state.run_length, run_draws[run_draw]);
  EXPECT_EQ(c.fixed_is_x ? state.alien_x : state.alien_y, c.fixed);
  EXPECT_EQ(c.fixed_is_x ? state.alien_y : state.alien_x, coordinate_draws[run_draw + 1]);
  EXPECT_EQ(state.alien_present, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdge, SpawnTest,
    ::testing::Values(SpawnCase{0, false, -12, true, 415}, SpawnCase{1, false, -12, false, 499},
                      SpawnCase{2, false, 509, true, 415}, SpawnCase{3, false, 425, false, 499},
                      SpawnCase{0, true, -12, true, 415}, SpawnCase{3, true, 425, false, 499}));

TEST_F(AlienTest, EveryRunLengthIsFrom52To134) {
  state.alien_step_delay = 5;
  for (std::uint32_t seed_state = 0; seed_state < (1u << 24); seed_state += 4099) {
    generator->state = seed_state;
    state.alien_present = 0;
    state.turn_pending = 1;  // a spawn and a turn: two run lengths drawn
    update_alien(state);
    ASSERT_GE(state.run_length, 52);
    ASSERT_LE(state.run_length, 134);
    ASSERT_GE(state.alien_dir, 0);
    ASSERT_LE(state.alien_dir, 3);
  }
}

// The frames (1-based) in which the alien moved, out of the first `frames`.
std::vector<int> moving_frames(GameState& state, int frames) {
  std::vector<int> moved;
  for (int frame = 1; frame <= frames; ++frame) {
    const float x = state.alien_x;
    update_alien(state);
    if (state.alien_x != x) moved.push_back(frame);
  }
  return moved;
}

TEST_F(AlienTest, StepsOncePerDelayFrames) {
  const struct {
    float delay;
    std::vector<int> moves;
  } cases[] = {
      {5, {5, 10}},
      {4, {4, 8}},
      {3, {3, 6, 9}},
      {2, {2, 4, 6, 8, 10}},
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    place_walking_alien(c.delay);
    EXPECT_EQ(moving_frames(state, 10), c.moves);
    EXPECT_EQ(state.alien_x, 100 + static_cast<float>(c.moves.size()));
  }
}

TEST_F(AlienTest, StepTickLeftFromASlowerLevelStepsAtOnce) {
  place_walking_alien(4);
  state.step_tick = 4;  // left by level 1, whose delay is 5
  update_alien(state);
  EXPECT_EQ(state.alien_x, 101);
  EXPECT_EQ(state.step_tick, 0);
}

TEST_F(AlienTest, EachDirectionMovesOnePixel) {
  const struct {
    float dir, x, y;
  } cases[] = {{0, 101, 100}, {1, 100, 101}, {2, 99, 100}, {3, 100, 99}};
  for (const auto& c : cases) {
    place_walking_alien(1);
    state.alien_dir = c.dir;
    update_alien(state);
    EXPECT_EQ(state.alien_x, c.x) << c.dir;
    EXPECT_EQ(state.alien_y, c.y) << c.dir;
  }
}

TEST_F(AlienTest, EndOfRunStepsTheOldWayAndTurnsInTheNextFrame) {
  place_walking_alien(1);
  state.run_length = 60;
  state.run_steps = 59;
  generator->state = 12349;  // the turn reverses the alien
  const std::vector<float> run_draws = upcoming_draws(*generator, 8, 135);
  const std::vector<float> dir_draws = upcoming_draws(*generator, 8, 4);

  update_alien(state);
  EXPECT_EQ(state.alien_x, 101);  // still moving right
  EXPECT_EQ(state.run_steps, 0);
  EXPECT_EQ(state.turn_pending, 1);
  EXPECT_EQ(state.run_length, 60);

  update_alien(state);
  std::size_t run_draw = 0;
  while (run_draws[run_draw] < 52) ++run_draw;
  ASSERT_EQ(dir_draws[run_draw + 1], 2);
  EXPECT_EQ(state.run_length, run_draws[run_draw]);
  EXPECT_EQ(state.alien_dir, dir_draws[run_draw + 1]);
  EXPECT_EQ(state.alien_x, 100);  // and steps the new way at once
  EXPECT_EQ(state.turn_pending, 0);
  EXPECT_EQ(state.run_steps, 1);
}

TEST_F(AlienTest, RunStepsSurviveASpawnSoTheFirstRunCanEndAtOnce) {
  state.alien_step_delay = 1;
  state.run_steps = 200;  // more than any run length
  state.alien_present = 0;
  update_alien(state);
  EXPECT_EQ(state.alien_present, 1);
  EXPECT_EQ(state.run_steps, 0);
  EXPECT_EQ(state.turn_pending, 1);
}

TEST_F(AlienTest, ATurnRequestedBeforeLeavingIsServedRightAfterTheNextSpawn) {
  state.alien_step_delay = 5;
  state.alien_present = 0;
  state.turn_pending = 1;
  generator->state = 777;
  update_alien(state);
  EXPECT_EQ(state.alien_present, 1);
  EXPECT_EQ(state.turn_pending, 0);
}

TEST_F(AlienTest, DrawsTheAlienOrItsExplosionAtItsPosition) {
  place_walking_alien(5);
  update_alien(state);
  EXPECT_EQ(pixel_at(100, 100), kAlienColour);

  state.alien_exploding = 1;
  state.alien_x = 300;
  update_alien(state);
  EXPECT_EQ(pixel_at(300, 100), kExplosionColour);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AlienTest, ExplosionFreezesTheAlienFor140Frames) {
  place_walking_alien(1);
  state.alien_present = 0;  // as a hit leaves it
  state.alien_exploding = 1;
  state.turn_pending = 1;
  const std::uint32_t state_before = generator->state;
  for (int frame = 1; frame < 140; ++frame) update_alien(state);
  EXPECT_EQ(state.alien_exploding, 1);
  EXPECT_EQ(state.explosion_timer, 139);
  EXPECT_EQ(state.alien_x, 100);
  EXPECT_EQ(state.alien_present, 0);
  EXPECT_EQ(state.turn_pending, 1);
  EXPECT_EQ(generator->state, state_before);  // no spawn or turn drew a number

  update_alien(state);  // the 140th
  EXPECT_EQ(state.alien_exploding, 0);
  EXPECT_EQ(state.explosion_timer, 0);
  EXPECT_EQ(state.alien_present, 0);

  update_alien(state);
  EXPECT_EQ(state.alien_present, 1);
}

struct LimitCase {
  float x, y, present_after;
};

class ScreenLimitTest : public AlienTest, public ::testing::WithParamInterface<LimitCase> {};

// Also while exploding: the limits only mark the alien absent and never end the explosion.
TEST_P(ScreenLimitTest, StrictLimitsMarkTheAlienAbsent) {
  for (const float exploding : {0.0f, 1.0f}) {
    SCOPED_TRACE(exploding);
    place_walking_alien(5);
    state.alien_x = GetParam().x;
    state.alien_y = GetParam().y;
    state.alien_exploding = exploding;
    state.explosion_timer = 0;
    update_alien(state);
    EXPECT_EQ(state.alien_present, GetParam().present_after);
    EXPECT_EQ(state.alien_x, GetParam().x);  // the position stays
    EXPECT_EQ(state.alien_exploding, exploding);
  }
}

INSTANTIATE_TEST_SUITE_P(EachEdge, ScreenLimitTest,
                         ::testing::Values(LimitCase{-52, 0, 1}, LimitCase{-53, 0, 0},
                                           LimitCase{551, 0, 1}, LimitCase{552, 0, 0},
                                           LimitCase{0, -52, 1}, LimitCase{0, -53, 0},
                                           LimitCase{0, 467, 1}, LimitCase{0, 468, 0}));

}  // namespace
