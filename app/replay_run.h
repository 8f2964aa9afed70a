// replay_run.h: what ailen-replay adds to a run of the game: frame numbers, the key script, the
// trace, the frame limit and the end of the run.
//
// The hooks and the error handler run on the game thread. finish() runs on the housekeeping
// thread as the exit handler, after the game thread has reported that it stopped; that report
// is what makes the game thread's writes visible to it.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/replay_key_script.h"
#include "app/replay_trace.h"
#include "game/shell.h"
#include "platform/runtime.h"

struct ReplaySetup {
  double seed = 43200;
  std::optional<std::int64_t> frame_limit;
  KeyScript keys;
  std::FILE* trace = nullptr;   // nullptr: no trace; the end line then goes to standard output
  std::string screenshot_path;  // empty: no screenshot
};

class ReplayRun {
 public:
  explicit ReplayRun(ReplaySetup setup);

  // The hooks for run_game, bound to this run.
  GameHost host();

  // The error handler: traces the error and answers Yes.
  bool answer_error(const RuntimeError& error);

  // The exit handler: the end line, the screenshot, the frame rate on standard error; then ends
  // the process with `status`, or with 1 if the trace or the screenshot could not be written.
  [[noreturn]] void finish(int status);

 private:
  enum class End { frame_limit, game_over, win };

  void frame_begins();
  void frame_ended(const GameState& state);

  ReplaySetup setup_;
  std::optional<TraceWriter> trace_;
  std::int64_t frames_ended_ = 0;
  std::chrono::steady_clock::time_point frame_start_;
  std::chrono::steady_clock::duration time_in_frames_{};
  // Until the game reports an ending, the run can only end at the frame limit.
  End end_ = End::frame_limit;
};
