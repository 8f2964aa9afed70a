// recording_player.h: plays a recording back into the game: the recorded keys for poll_key, the
// recorded answers for the error dialog, and the stop where the recorded game stopped.
//
// A recording that ended at an end screen plays to that end by itself. One that was closed
// stops at the first point where the replay has done all that the recorded game did: the same
// frames ended, errors raised and levels started, and the prompt under way typed as far as it
// was. All methods run on the game thread; `stop` ends the replay there and never returns.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/recordings/recording.h"
#include "platform/keys/keys.h"

class RecordingPlayer {
 public:
  // Plays `recording`, which must outlive the player: it is read where it is, never copied.
  RecordingPlayer(const Recording& recording, std::function<void()> stop);

  // The game's hooks, each called before the host traces the event; each may stop.
  void frame_begins();
  void frame_ended();
  void level_started();
  void error_raised();
  // The recorded answer to the error just raised; stops when the game was closed in its dialog.
  bool answer();

  // The key source: the frame's next recorded key, or none; at a prompt, the next typed key,
  // and a stop once the keys of a prompt that was never ended run out.
  bool take_key(KeyPress& press);

  // The keys of the frame or prompt under way not yet taken.
  std::string_view held_keys() const { return pending_.substr(next_key_); }

 private:
  [[noreturn]] void stop();
  // The keys recorded at `frame` in `keys`, which start to be handed over; `next` is the first
  // entry not passed yet, as the frames asked for only grow.
  void hand_over(const KeysByFrame& keys, KeysByFrame::Iterator& next, std::int64_t frame) {
    pending_ = keys.keys_at(frame, next);
    next_key_ = 0;
  }

  const Recording& recording_;
  KeysByFrame::Iterator next_frame_keys_;
  KeysByFrame::Iterator next_prompt_keys_;
  std::function<void()> stop_;
  RunTally tally_;
  bool in_frame_ = false;
  std::string_view pending_;  // the keys of the frame or prompt under way, in the recording
  std::size_t next_key_ = 0;
  std::size_t next_answer_ = 0;
};

// The recording as `ailen --watch` plays it: the input that ended the game (the Enter at the last
// end screen's prompt, or a No in the error dialog) is held back, so the game stops at its final
// screen instead of ending, and the recording is ended as closed there.
Recording without_final_input(Recording recording);
