#include "app/run/game_run.h"

#include <cstdlib>
#include <utility>

#include "platform/keys/character_codes.h"
#include "platform/screen/present.h"
#include "platform/screen/screen.h"

GameRun::GameRun(GameRunSetup setup) : setup_(std::move(setup)) {
  if (setup_.playback) {
    setup_.seed = setup_.playback->seed;
    player_.emplace(*setup_.playback, [this] { stop_at_end_of_playback(); });
    watched_prompts_.prompt_holds(player_->held_keys());
  }
  if (setup_.trace != nullptr) {
    trace_.emplace(setup_.trace);
    trace_->header();
  }
  if (setup_.record != nullptr) recorder_.emplace(setup_.record, setup_.seed);
}

GameHost GameRun::host() {
  GameHost host;
  host.seed = setup_.seed;
  host.frame_begins = [this](const GameState&) { frame_begins(); };
  host.frame_ended = [this](const GameState& state) { frame_ended(state); };
  host.level_started = [this](const GameState& state) { level_started(state); };
  host.ending_reached = [this](GameEnding ending) { ending_reached(ending); };
  return host;
}

// The player may stop the game for good, so it is asked before the lock is taken.
void GameRun::frame_begins() {
  if (player_) {
    player_->frame_begins();
    const Recording& recording = *setup_.playback;
    if (recording.shown < recording.tally.frames && tally().frames + 1 == recording.tally.frames) {
      std::lock_guard lock(screen_mutex());
      last_picture_seen_ = screen_image().pixels;
    }
  }
  std::lock_guard lock(mutex_);
  in_frame_ = true;
  pictures_at_frame_begin_ = pictures_handed_over();
  if (recorder_) recorder_->frame_begins();
}

Clock* GameRun::prompt_clock() {
  if (setup_.empty_ring_ends_prompt) return &unwaited_prompts_;
  return player_ ? &watched_prompts_ : nullptr;
}

void GameRun::frame_ended(const GameState& state) {
  if (player_) {
    player_->frame_ended();
    watched_prompts_.prompt_holds(player_->held_keys());
  }
  std::lock_guard lock(mutex_);
  in_frame_ = false;
  ++tally_.frames;
  if (recorder_) recorder_->frame_ended();
  if (trace_) trace_->row(tally_.frames, state);
}

void GameRun::level_started(const GameState& state) {
  if (player_) player_->level_started();
  std::lock_guard lock(mutex_);
  ++tally_.levels;
  if (recorder_) recorder_->level_started();
  if (trace_) trace_->event("level " + std::to_string(static_cast<int>(state.level)));
}

void GameRun::ending_reached(GameEnding ending) {
  std::lock_guard lock(mutex_);
  ending_ = ending == GameEnding::win ? RunEnd::win : RunEnd::game_over;
}

bool GameRun::answer_error(const RuntimeError& error, const ErrorHandler& ask) {
  if (player_) player_->error_raised();
  {
    std::lock_guard lock(mutex_);
    ++tally_.errors;
    if (recorder_) recorder_->error_raised();
    if (trace_) trace_->event("error " + std::to_string(error.number) + " " + error.message);
  }
  const bool yes = player_ ? player_->answer() : !ask || ask(error);
  std::lock_guard lock(mutex_);
  // A dialog ended by closing the game was given no answer; No ends the game as closing does.
  if (recorder_ && (yes || !close_requested())) recorder_->error_answered(yes);
  closed_ = closed_ || !yes;
  return yes;
}

// Runs 100 times a frame, so it takes the lock only for a recording being made. in_frame_ is
// written only on the game thread, where this runs, so reading it needs no lock.
bool GameRun::take_key(KeyPress& press) {
  bool taken = player_ ? player_->take_key(press) : key_ring().pop(press);
  // The Enter that a host without a keyboard reads from an empty ring is typed here, where a
  // recording being made sees it. Prompts come only between frames.
  if (!taken && !player_ && !in_frame_ && setup_.empty_ring_ends_prompt) {
    press = {static_cast<std::uint8_t>(kEnter), 0};
    taken = true;
  }
  if (!taken) return false;
  if (recorder_) {
    std::lock_guard lock(mutex_);
    recorder_->key_taken(press);
  }
  return true;
}

void GameRun::stop_at_end_of_playback() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  // What stays on the screen where the recording ends is what its player saw last, in a window
  // and in the page alike.
  if (ended_before_last_frame_shown() && !last_picture_seen_.empty()) {
    std::lock_guard lock(screen_mutex());
    screen_image().pixels = last_picture_seen_;
  }
  setup_.at_end_of_playback();
  std::abort();  // at_end_of_playback never returns
}

RunEnd GameRun::end() const {
  if (ending_) return *ending_;
  return closed_ ? RunEnd::closed : setup_.end_before_ending;
}

std::vector<std::string> GameRun::finish(std::FILE* untraced_end) {
  std::lock_guard lock(mutex_);
  if (finished_) return {};
  finished_ = true;
  std::vector<std::string> problems;
  std::FILE* end_out = trace_ ? setup_.trace : untraced_end;
  if (end_out != nullptr) {
    TraceWriter(end_out).event("end " + std::string(run_end_word(end())));
    if (std::fflush(end_out) != 0 || std::ferror(end_out)) {
      problems.push_back(trace_ ? "the trace could not be written in full"
                                : "the end line could not be written");
    }
  }
  if (recorder_) {
    recorder_->finish(end(), last_frame_shown());
    if (recorder_->failed()) problems.push_back("the recording could not be written in full");
  }
  return problems;
}

std::string GameRun::recording_closing_lines() {
  std::lock_guard lock(mutex_);
  return recorder_ ? recorder_->closing_lines(end(), last_frame_shown()) : std::string();
}

// A frame under way hands over the picture of the one before it in its present_frame; a game
// closed before that (a slow pace waits there) still shows the picture before that one.
bool GameRun::last_frame_shown() const {
  return !in_frame_ || pictures_handed_over() != pictures_at_frame_begin_;
}

std::string GameRun::difference_from_playback() {
  std::lock_guard lock(mutex_);
  const RunEnd ended = end();
  if (!setup_.playback || ended == RunEnd::frames) return {};
  const Recording& recording = *setup_.playback;
  if (ended == recording.end && tally_ == recording.tally) return {};
  const auto describe = [](RunEnd end, const RunTally& tally) {
    return std::string(run_end_word(end)) + " after " + std::to_string(tally.frames) + " frames, " +
           std::to_string(tally.errors) + " errors and " + std::to_string(tally.levels) +
           " level starts";
  };
  return "the replay ended " + describe(ended, tally_) + "; the recording ended " +
         describe(recording.end, recording.tally);
}

bool GameRun::ended_before_last_frame_shown() {
  std::lock_guard lock(mutex_);
  return setup_.playback && closed_ && !ending_ &&
         setup_.playback->shown < setup_.playback->tally.frames;
}

RunTally GameRun::tally() {
  std::lock_guard lock(mutex_);
  return tally_;
}
