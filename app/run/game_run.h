// game_run.h: what ailen, ailen-replay and the page add to a run of the game: the trace, the
// recording being made, the recording being played, and the tally and end of the run.
//
// The hooks, the key source and answer_error run on the game thread. finish() runs on the
// housekeeping thread as the exit handler; the run's lock keeps the two apart, and is never held
// while the game thread is stopped for good.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/options/program_facts.h"
#include "app/recordings/recorder.h"
#include "app/recordings/recording_player.h"
#include "app/recordings/run_tally.h"
#include "app/recordings/trace.h"
#include "app/run/prompt_clocks.h"
#include "game/game_host.h"
#include "platform/keys/keys.h"
#include "platform/layer.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"

struct GameRunSetup {
  double seed = kReplaySeed;
  std::FILE* trace = nullptr;                 // nullptr: no trace
  std::FILE* record = nullptr;                // nullptr: nothing recorded
  std::optional<Recording> playback;          // the recording played; its seed replaces `seed`
  std::function<void()> at_end_of_playback;   // game thread, where the recording ends; no return
  RunEnd end_before_ending = RunEnd::closed;  // the end of a run that reaches no end screen
  // A host without a keyboard: at a prompt an empty key ring reads as Enter (a played recording
  // types its own), and a prompt waits no real time for keys (prompt_clock).
  bool empty_ring_ends_prompt = false;
};

class GameRun {
 public:
  explicit GameRun(GameRunSetup setup);
  // Its player reads the recording where the run holds it.
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The hooks for run_game, bound to this run.
  GameHost host();

  // The clock for set_up_program's prompt_clock: nullptr (the prompt waits for a player's keys as
  // ever), unless the keys are held already: a host without a keyboard waits no real time, and a
  // played recording types each prompt in about a second at most (WatchedPromptClock).
  Clock* prompt_clock();

  // Traces the error, then answers it: as recorded when a recording is played, else by `ask`.
  bool answer_error(const RuntimeError& error, const ErrorHandler& ask);

  // The key source: the recording played, else the ring (empty at a prompt: Enter, for a host
  // without a keyboard); a recording made notes each key.
  bool take_key(KeyPress& press);

  // The exit handler's part, once: the trace's end line (to `untraced_end` when there is no
  // trace; nullptr: nowhere) and the recording's end. Returns what could not be written, one
  // line each.
  std::vector<std::string> finish(std::FILE* untraced_end);

  // The lines finish() would add to the recording if the program ended now (Recorder's
  // closing_lines): a copy of the recording taken in mid-game ends with them. Empty without a
  // recording and once finished.
  std::string recording_closing_lines();

  // After a recording was played: how its end differs from the recorded one, or an empty text.
  // A run stopped at a frame limit differs in nothing.
  std::string difference_from_playback();

  RunTally tally();

  // When a played recording has ended where its window had not yet been given the picture of its
  // last frame: true, and the picture to show for its end is the one handed over last rather
  // than the screen.
  bool ended_before_last_frame_shown();

 private:
  void frame_begins();
  void frame_ended(const GameState& state);
  void level_started(const GameState& state);
  void ending_reached(GameEnding ending);
  [[noreturn]] void stop_at_end_of_playback();
  RunEnd end() const;
  bool last_frame_shown() const;

  GameRunSetup setup_;
  std::optional<RecordingPlayer> player_;  // game thread only
  UnwaitedClock unwaited_prompts_;         // game thread only
  WatchedPromptClock watched_prompts_;     // game thread only
  // The screen as the played recording's last frame began: the picture its player saw last, when
  // the recording ended before that frame handed it over. Game thread only.
  std::vector<Pixel> last_picture_seen_;
  std::mutex mutex_;  // the rest
  std::optional<TraceWriter> trace_;
  std::optional<Recorder> recorder_;
  RunTally tally_;
  bool in_frame_ = false;  // written only by the game thread, which may read it without the lock
  std::uint64_t pictures_at_frame_begin_ = 0;
  std::optional<RunEnd> ending_;  // the end screen reached
  bool closed_ = false;           // ended by the player, or where the played recording ends
  bool finished_ = false;
};
