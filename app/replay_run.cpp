/*
 * Drives a run through hooks that number, time and trace its frames and type the script's keys.
 * The constructor writes the trace's column names, so they precede each row and event. The count
 * of ended frames links the hooks: the next frame is one more, and finish() reports the total.
 * finish() must be the last call, as it ends the process.
 */
#include "app/replay_run.h"

#include <unistd.h>

#include <cinttypes>
#include <utility>

#include "app/replay_screenshot.h"
#include "platform/keys.h"

ReplayRun::ReplayRun(ReplaySetup setup) : setup_(std::move(setup)) {
  if (setup_.trace != nullptr) {
    trace_.emplace(setup_.trace);
    trace_->header();
  }
}

GameHost ReplayRun::host() {
  GameHost host;
  host.seed = setup_.seed;
  host.frame_begins = [this](const GameState&) { frame_begins(); };
  host.frame_ended = [this](const GameState& state) { frame_ended(state); };
  host.level_started = [this](const GameState& state) {
    // The level is a float; the cast drops the fraction so that the trace shows a whole number.
    if (trace_) trace_->event("level " + std::to_string(static_cast<int>(state.level)));
  };
  host.ending_reached = [this](GameEnding ending) {
    end_ = ending == GameEnding::win ? End::win : End::game_over;
  };
  return host;
}

void ReplayRun::frame_begins() {
  const std::int64_t frame = frames_ended_ + 1;
  // With a limit of 2, the check passes for frames 1 and 2 and ends the program as frame 3 begins.
  if (setup_.frame_limit && frame > *setup_.frame_limit) end_program();
  const auto keys = setup_.keys.keys_by_frame.find(frame);
  if (keys != setup_.keys.keys_by_frame.end()) {
    // As typed on a keyboard: a press finding 15 waiting is lost.
    for (const char key : keys->second) key_ring().push({static_cast<std::uint8_t>(key), 0});
  }
  // Started after the keys are pushed, so typing them isn't counted as frame time.
  frame_start_ = std::chrono::steady_clock::now();
}

void ReplayRun::frame_ended(const GameState& state) {
  time_in_frames_ += std::chrono::steady_clock::now() - frame_start_;
  // Counted before the row is written, so the first row is numbered 1.
  ++frames_ended_;
  if (trace_) trace_->row(frames_ended_, state);
}

bool ReplayRun::answer_error(const RuntimeError& error) {
  if (trace_) trace_->event("error " + std::to_string(error.number) + " " + error.message);
  return true;
}

void ReplayRun::finish(int status) {
  const char* const end_word = end_ == End::win         ? "win"
                               : end_ == End::game_over ? "game_over"
                                                        : "frames";
  // A writer of its own, since trace_ is empty without a trace while the end line is still due.
  TraceWriter end_out(setup_.trace != nullptr ? setup_.trace : stdout);
  end_out.event(std::string("end ") + end_word);
  // The error flag outlasts the write that set it, so a row that failed earlier is noticed even if
  // this flush succeeds.
  if (std::fflush(nullptr) != 0 || (setup_.trace != nullptr && std::ferror(setup_.trace))) {
    std::fputs("ailen-replay: the trace could not be written in full\n", stderr);
    status = 1;
  }
  if (!setup_.screenshot_path.empty() && !write_screenshot(setup_.screenshot_path)) {
    std::fprintf(stderr, "ailen-replay: cannot write the screenshot '%s'\n",
                 setup_.screenshot_path.c_str());
    status = 1;
  }
  const double seconds = std::chrono::duration<double>(time_in_frames_).count();
  std::fprintf(stderr, "ailen-replay: %" PRId64 " frames, %.0f frames per second\n", frames_ended_,
               seconds > 0 ? static_cast<double>(frames_ended_) / seconds : 0.0);
  std::fflush(nullptr);
  // _exit runs no destructors and flushes no stdio buffers, which is why the flush comes before
  // it.
  _exit(status);
}
