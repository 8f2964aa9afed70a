/*
 * Wraps a GameRun's hooks with the replay's own work, then closes the run down. Before a frame,
 * the wrapper checks the limit and types the script's keys; after it, the time spent is added up.
 * Frame numbers come from the run's tally, so no second count can drift from it. finish() comes
 * last: it writes the outputs, turns a failure into status 1 and ends the process.
 */
#include "app/replay/replay_run.h"

#include <cinttypes>
#include <utility>

#include "app/options/program_facts.h"
#include "app/replay/replay_screenshot.h"
#include "app/run/printable_text.h"
#include "platform/keys/keys.h"
#include "platform/os/os.h"
#include "platform/screen/present.h"

// Takes `setup` by mutable reference because the recording is moved out of it.
GameRunSetup ReplayRun::run_setup(ReplaySetup& setup) {
  GameRunSetup run;
  run.seed = setup.seed;
  run.trace = setup.trace;
  run.record = setup.record;
  // The run holds the recording played; the replay has no more use for it.
  run.playback = std::move(setup.recording);
  // Where a closed recording ends, the replay ends.
  run.at_end_of_playback = [] { end_program(); };
  run.end_before_ending = RunEnd::frames;
  run.empty_ring_ends_prompt = true;
  return run;
}

// The members' declaration order matters: the key iterator and the run are both built from setup_,
// which must be filled first.
ReplayRun::ReplayRun(ReplaySetup setup)
    : setup_(std::move(setup)),
      next_script_keys_(setup_.keys.keys_by_frame.begin()),
      run_(run_setup(setup_)) {
  if (setup_.soundtrack != nullptr) soundtrack_.emplace(setup_.soundtrack_pace);
}

GameHost ReplayRun::host() {
  GameHost host = run_.host();
  // The capture copies the run's hook before the assignment replaces it, so the wrapper calls the
  // earlier hook and not itself. Capturing `this` means the ReplayRun must outlive the host.
  host.frame_begins = [this, begins = host.frame_begins](const GameState& state) {
    const std::int64_t frame = run_.tally().frames + 1;
    // The tally counts ended frames: with a limit of 3 and 3 ended, frame 4 is the one stopped. A
    // limit of 0 stops before frame 1.
    if (setup_.frame_limit && frame > *setup_.frame_limit) end_program();
    begins(state);
    // As typed on a keyboard: a press finding 15 waiting is lost.
    for (const char key : setup_.keys.keys_by_frame.keys_at(frame, next_script_keys_)) {
      key_ring().push({static_cast<std::uint8_t>(key), 0});
    }
    frame_start_ = std::chrono::steady_clock::now();
  };
  host.frame_ended = [this, ended = host.frame_ended](const GameState& state) {
    // Measured before the run's own hook, whose work stays out of the frame rate.
    time_in_frames_ += std::chrono::steady_clock::now() - frame_start_;
    ended(state);
  };
  if (!soundtrack_) return host;
  return with_soundtrack(std::move(host), *soundtrack_, [this] { return run_.tally().frames; });
}

bool ReplayRun::answer_error(const RuntimeError& error) {
  return run_.answer_error(error, {});
}

bool ReplayRun::take_key(KeyPress& press) {
  return run_.take_key(press);
}

Image ReplayRun::picture_at_end() {
  Image picture;
  // The newest picture is tried only for a run that ended early; if there is none to copy, the
  // screen is used.
  if (!run_.ended_before_last_frame_shown() || !copy_newest_picture(picture)) copy_screen(picture);
  return picture;
}

void ReplayRun::finish(int status) {
  // Later steps still run after a failure, and nothing sets the status back from 1.
  for (const std::string& problem : run_.finish(setup_.untraced_end)) {
    std::fprintf(stderr, "%s: %s\n", kReplayName, problem.c_str());
    status = 1;
  }
  if (setup_.screenshot != nullptr && !write_screenshot(setup_.screenshot, picture_at_end())) {
    std::fprintf(stderr, "%s: cannot write the screenshot '%s'\n", kReplayName,
                 printable_text(setup_.screenshot_path).c_str());
    status = 1;
  }
  if (soundtrack_) {
    if (const std::string problem = soundtrack_->write(setup_.soundtrack); !problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", kReplayName, problem.c_str());
      status = 1;
    }
  }
  const std::string difference = run_.difference_from_playback();
  if (!difference.empty()) {
    std::fprintf(stderr, "%s: %s\n", kReplayName, difference.c_str());
    status = 1;
  }
  const std::int64_t frames = run_.tally().frames;
  const double seconds = std::chrono::duration<double>(time_in_frames_).count();
  std::fprintf(stderr, "%s: %" PRId64 " frames, %.0f frames per second\n", kReplayName, frames,
               seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
  std::fflush(nullptr);
  end_process_now(status);
}
