// replay_run.h: what ailen-replay adds to a run of the game (game_run.h): frame numbers, the key
// script, the frame limit, the screenshot, the soundtrack and the frame rate, and the end of the
// run.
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

#include "app/options/program_facts.h"
#include "app/recordings/key_script.h"
#include "app/run/game_run.h"
#include "app/sound/soundtrack.h"
#include "platform/screen/screen.h"

struct ReplaySetup {
  double seed = kReplaySeed;
  std::optional<std::int64_t> frame_limit;
  KeyScript keys;
  std::optional<Recording> recording;  // replaces the seed and the key script
  std::FILE* trace = nullptr;          // nullptr: no trace; the end line then goes to untraced_end
  std::FILE* untraced_end = stdout;    // never the stream of the recording or the screenshot
  std::FILE* record = nullptr;         // nullptr: the run is not recorded
  std::FILE* screenshot = nullptr;     // nullptr: no screenshot
  std::string screenshot_path;         // the screenshot's name, said when it cannot be written
  std::FILE* soundtrack = nullptr;     // nullptr: no soundtrack
  int soundtrack_pace = kPlayingPace;  // the soundtrack's frames a second
};

class ReplayRun {
 public:
  explicit ReplayRun(ReplaySetup setup);

  // The hooks for run_game, bound to this run.
  GameHost host();

  // The error handler: traces the error and answers as recorded, else Yes.
  bool answer_error(const RuntimeError& error);

  // The key source.
  bool take_key(KeyPress& press);

  // The prompts' clock (GameRun::prompt_clock): it waits no real time.
  Clock* prompt_clock() { return run_.prompt_clock(); }

  // The exit handler: the end line, the screenshot, the soundtrack, the frame rate on standard
  // error; then ends the process with `status`, or with 1 if the trace, the recording, the
  // screenshot or the soundtrack could not be written or a recording did not replay to the end it
  // recorded.
  [[noreturn]] void finish(int status);

 private:
  static GameRunSetup run_setup(ReplaySetup& setup);
  // The screen as the run left it; for a played recording that ended before its window was given
  // the last frame's picture, the picture it had instead.
  Image picture_at_end();

  ReplaySetup setup_;
  KeysByFrame::Iterator next_script_keys_;  // the key script's first entry not typed yet
  GameRun run_;
  std::optional<Soundtrack> soundtrack_;  // game thread, then finish()
  std::chrono::steady_clock::time_point frame_start_;
  std::chrono::steady_clock::duration time_in_frames_{};
};
