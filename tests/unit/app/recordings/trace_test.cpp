/*
 * Checks the text a TraceWriter produces, down to the last byte. Each test hands the writer an
 * in-memory file, makes its calls and compares everything written, so separators and line ends
 * count too. The header, the rows and the event lines are tested apart, but the header's column
 * list and the row's expected numbers have to stay in the same order.
 */
#include "app/recordings/trace.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_file.h"

namespace {

TEST(Trace, HeaderNamesTheColumnsInTheirOrder) {
  MemoryFile out;
  TraceWriter(out.file()).header();
  EXPECT_EQ(out.text(),
            "frame,player_x,player_y,health,aliens_shot,level,alien_step_delay,alien_exploding,"
            "alien_present,spawn_side,run_length,alien_x,alien_dir,alien_y,turn_pending,step_tick,"
            "run_steps,explosion_timer,beam_locked,beam_active,beam_x,beam_y,beam_timer,firing,"
            "firing_timer,poll_count\n");
}

TEST(Trace, RowsHoldWholeNumbersInColumnOrder) {
  GameState state;
  const float values[] = {-55, 300, 50,  29,  5, 1, 1,   0,   3,   134, -52, 2, 467,
                          1,   4,   133, 139, 1, 1, -12, 425, 240, 1,   49,  99};
  // Paired by index with the values above: fields[0] takes -55, fields[24] takes 99. The frame
  // number is not among them, as row() gets it as an argument. A new column needs an entry in both
  // arrays and in both expected texts.
  float* const fields[] = {
      &state.player_x,        &state.player_y,         &state.health,          &state.aliens_shot,
      &state.level,           &state.alien_step_delay, &state.alien_exploding, &state.alien_present,
      &state.spawn_side,      &state.run_length,       &state.alien_x,         &state.alien_dir,
      &state.alien_y,         &state.turn_pending,     &state.step_tick,       &state.run_steps,
      &state.explosion_timer, &state.beam_locked,      &state.beam_active,     &state.beam_x,
      &state.beam_y,          &state.beam_timer,       &state.firing,          &state.firing_timer,
      &state.poll_count};
  for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = values[i];
  // Replaces the 300 set by the loop. A float holds this value exactly, yet its eight digits
  // exceed the six that default formatting keeps, which would give 1.67772e+07.
  state.player_y = 16777216;  // 2^24: no exponent

  MemoryFile out;
  TraceWriter(out.file()).row(10068, state);
  EXPECT_EQ(
      out.text(),
      "10068,-55,16777216,50,29,5,1,1,0,3,134,-52,2,467,1,4,133,139,1,1,-12,425,240,1,49,99\n");
}

TEST(Trace, EventsAreMarkedLines) {
  MemoryFile out;
  TraceWriter writer(out.file());
  writer.event("level 2");
  writer.event("error 258 Invalid handle");
  EXPECT_EQ(out.text(), "# level 2\n# error 258 Invalid handle\n");
}

}  // namespace
