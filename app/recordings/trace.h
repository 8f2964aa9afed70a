// trace.h: the trace of a run (ailen --trace, ailen-replay --trace), one row of whole numbers per
// frame and `# ` event lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "game/state.h"

class TraceWriter {
 public:
  // Writes to `out`, which stays open; the caller flushes it.
  explicit TraceWriter(std::FILE* out) : out_(out) {}

  // The column names: "frame," then the traced fields of GameState in a fixed order.
  void header();
  // The frame number and the traced fields as they stand.
  void row(std::int64_t frame, const GameState& state);
  // "# " and the text, on a line of its own.
  void event(std::string_view text);

 private:
  std::FILE* out_;
};
