/*
 * Runs a level as a series of frames over one shared GameState. Each frame shows the picture drawn
 * in the frame before, draws the next, then polls the keys, so a key's move or shot is first drawn
 * a frame later. The heads-up line is printed before the actors' steps, so a hit or strike shows
 * in its numbers one picture later.
 */
#include "game/play_level.h"

#include "game/alien.h"
#include "game/beam.h"
#include "game/controls.h"
#include "game/error_lines.h"
#include "game/level_rules.h"
#include "game/ship.h"

namespace {

constexpr float kPollsPerFrame = 100;
constexpr float kShipMovePerKey = 5;

void print_heads_up_line(const GameState& state) {
  set_text_cursor(1, 1, 1, 0, 9, error_line::kHeadsUpCursor);
  print_text("ailens shot:", 0);
  print_text(format_number(state.aliens_shot) + " ", 0);
  print_text("| health:", 0);
  print_text(format_number(state.health) + " ", 0);
  print_text("", 1);
}

// Five separate exact, case-sensitive tests; any other text only uses up the poll.
void apply_key(GameState& state) {
  if (state.key == kUpKey) state.player_y = state.player_y - kShipMovePerKey;
  if (state.key == kDownKey) state.player_y = state.player_y + kShipMovePerKey;
  if (state.key == kLeftKey) state.player_x = state.player_x - kShipMovePerKey;
  if (state.key == kRightKey) state.player_x = state.player_x + kShipMovePerKey;
  if (state.key == kFireKey) state.firing = 1;
}

}  // namespace

FrameEnd play_frame(GameState& state) {
  present_frame();
  clear_screen();
  print_heads_up_line(state);
  update_alien(state);
  // A deadly strike ends the frame before the ship's step, so a 30th hit due in that same frame is
  // never counted.
  if (update_beam(state)) return FrameEnd::ship_destroyed;
  update_ship(state);
  if (state.aliens_shot >= kHitsToWin) return FrameEnd::level_won;
  for (;;) {
    state.key = poll_key();
    apply_key(state);
    state.poll_count = state.poll_count + 1;
    // Equality is enough: the count enters every frame at 0, as a frame that ends early leaves it
    // untouched.
    if (state.poll_count == kPollsPerFrame) {
      state.poll_count = 0;
      return FrameEnd::played;
    }
  }
}

bool play_level(GameState& state, const GameHost& host) {
  for (;;) {
    if (host.frame_begins) host.frame_begins(state);
    const FrameEnd end = play_frame(state);
    if (host.frame_ended) host.frame_ended(state);
    if (end != FrameEnd::played) return end == FrameEnd::level_won;
  }
}
