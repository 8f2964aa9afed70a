#include "game/alien.h"

#include <cmath>
#include <cstddef>

#include "game/error_lines.h"
#include "game/screen_size.h"

namespace {

// The game's only use of random numbers: the whole part of random_unit() * n, formed in double
// precision so that it is exact.
float random_below(double n) {
  return static_cast<float>(std::floor(static_cast<double>(random_unit()) * n));
}

// Draws below 52 are discarded, not raised, so each length 52..134 is equally likely.
float draw_run_length() {
  float length = random_below(135);
  while (length < 52) length = random_below(135);
  return length;
}

// The alien's image, and its explosion's, is 52 pixels square.
constexpr int kAlienSize = 52;

// Where an alien enters, on the coordinate across its edge: 12 pixels over the left or top edge,
// with 40 of its 52 pixels already in sight; 10 pixels beyond the right or bottom edge, out of
// sight. The game has always placed them so, and every replay depends on it.
constexpr int kSpawnLeftOrTop = -12;
constexpr int kSpawnRight = kScreenWidth + 10;
constexpr int kSpawnBottom = kScreenHeight + 10;

// An alien is gone once it is more than its own size beyond an edge: on the left and top it is
// then wholly out of sight, on the right and bottom it has walked its size past the edge.
constexpr int kLimitLeftOrTop = -kAlienSize;
constexpr int kLimitRight = kScreenWidth + kAlienSize;
constexpr int kLimitBottom = kScreenHeight + kAlienSize;

// Where an alien entering from each edge is placed; it heads into the screen, so its direction
// has the edge's number.
struct SpawnEdge {
  float GameState::*fixed_coordinate;
  float fixed_value;
  float GameState::*random_coordinate;
  double random_range;
};
constexpr SpawnEdge kSpawnEdges[] = {
    {&GameState::alien_x, kSpawnLeftOrTop, &GameState::alien_y, kScreenHeight},  // left
    {&GameState::alien_y, kSpawnLeftOrTop, &GameState::alien_x, kScreenWidth},   // top
    {&GameState::alien_x, kSpawnRight, &GameState::alien_y, kScreenHeight},      // right
    {&GameState::alien_y, kSpawnBottom, &GameState::alien_x, kScreenWidth},      // bottom
};

// One step in each direction: right, down, left, up.
struct Heading {
  float GameState::*coordinate;
  float delta;
};
constexpr Heading kHeadings[] = {
    {&GameState::alien_x, 1},
    {&GameState::alien_y, 1},
    {&GameState::alien_x, -1},
    {&GameState::alien_y, -1},
};

constexpr float kExplosionFrames = 140;

void spawn(GameState& state) {
  state.spawn_side = random_below(4);
  state.run_length = draw_run_length();
  const SpawnEdge& edge = kSpawnEdges[static_cast<std::size_t>(state.spawn_side)];
  state.*edge.fixed_coordinate = edge.fixed_value;
  state.alien_dir = state.spawn_side;
  state.*edge.random_coordinate = random_below(edge.random_range);
  state.alien_present = 1;
}

void turn(GameState& state) {
  state.run_length = draw_run_length();
  state.alien_dir = random_below(4);
  state.turn_pending = 0;
}

void step_at_pace(GameState& state) {
  state.step_tick = state.step_tick + 1;
  if (state.step_tick < state.alien_step_delay) return;
  state.step_tick = 0;
  state.run_steps = state.run_steps + 1;
  if (state.run_steps >= state.run_length) {
    // The turn waits for the next frame; this step still goes the present way.
    state.run_steps = 0;
    state.turn_pending = 1;
  }
  const Heading& heading = kHeadings[static_cast<std::size_t>(state.alien_dir)];
  state.*heading.coordinate = state.*heading.coordinate + heading.delta;
}

void draw(const GameState& state) {
  if (state.alien_exploding == 0) {
    draw_image(state.alien_x, state.alien_y, state.alien_image, error_line::kDrawAlien);
  }
  if (state.alien_exploding == 1) {
    draw_image(state.alien_x, state.alien_y, state.explosion_image, error_line::kDrawExplosion);
  }
}

void time_explosion(GameState& state) {
  if (state.alien_exploding != 1) return;
  state.explosion_timer = state.explosion_timer + 1;
  if (state.explosion_timer >= kExplosionFrames) {
    state.explosion_timer = 0;
    state.alien_exploding = 0;
  }
}

// The limits are tested separately and only mark the alien absent; its position stays until the
// next spawn overwrites it.
void leave_screen(GameState& state) {
  if (state.alien_x < kLimitLeftOrTop) state.alien_present = 0;
  if (state.alien_y < kLimitLeftOrTop) state.alien_present = 0;
  if (state.alien_x > kLimitRight) state.alien_present = 0;
  if (state.alien_y > kLimitBottom) state.alien_present = 0;
}

}  // namespace

void update_alien(GameState& state) {
  if (state.alien_exploding != 1) {
    if (state.alien_present == 0) spawn(state);
    if (state.turn_pending == 1) turn(state);
    step_at_pace(state);
  }
  draw(state);
  time_explosion(state);
  leave_screen(state);
}
