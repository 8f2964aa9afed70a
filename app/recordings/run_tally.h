// run_tally.h: how far a run of the game has come and how it ended, as its trace counts them.
#pragma once

#include <cstdint>
#include <string_view>

// The things a trace has a line for: frames ended (rows), run-time errors raised and level
// starts. A recording notes the tally its game ended with; its replay stops at the same tally.
struct RunTally {
  std::int64_t frames = 0;
  std::int64_t errors = 0;
  std::int64_t levels = 0;
  bool operator==(const RunTally&) const = default;
};

// How a run ended: at an end screen; closed by the player before one (the window closed,
// Ctrl+Break, No in the error dialog, or the end of a recording made so); or at the replay tool's
// frame limit.
enum class RunEnd { win, game_over, closed, frames };

constexpr std::string_view run_end_word(RunEnd end) {
  switch (end) {
    case RunEnd::win:
      return "win";
    case RunEnd::game_over:
      return "game_over";
    case RunEnd::closed:
      return "closed";
    case RunEnd::frames:
      break;
  }
  return "frames";
}
