// recorder.h: writes a recording (recording.h) as the game goes.
//
// Every line is flushed as soon as it is complete, so a game that is closed, or a process that
// dies, loses at most the frame under way. The game reports what happens through the methods
// below, in the order it happens; nothing is written after finish(). Not thread-safe: its owner
// (GameRun) keeps its calls apart.
#pragma once

#include <cstdio>
#include <string>

#include "app/recordings/recording.h"
#include "platform/keys/keys.h"

class Recorder {
 public:
  // Writes the format line and the seed. `out` stays open; the caller closes it.
  Recorder(std::FILE* out, double seed);

  void frame_begins();
  void frame_ended();
  void level_started();
  // A key poll_key hands to the game: in a frame it belongs to that frame, outside one to the
  // prompt under way, whose line is written when its Enter comes.
  void key_taken(KeyPress press);
  void error_raised();
  // Only the player's answers: a dialog ended by closing the game is not one.
  void error_answered(bool yes);

  // Once, when the program ends: the keys of an unfinished prompt and the end line. A frame under
  // way is not recorded: it never ended, so it has no row in a trace either. A run stopped at a
  // frame limit is recorded as closed there. `last_frame_shown`: whether the window had been
  // given the picture of the last frame that ended.
  void finish(RunEnd end, bool last_frame_shown);
  // What finish() would write now, without writing it: with it, the lines so far are a whole
  // recording of the game up to this moment, as closing the game now would leave it. Empty once
  // finished.
  std::string closing_lines(RunEnd end, bool last_frame_shown) const;
  // True when some line could not be written in full.
  bool failed() const { return failed_; }

 private:
  std::string prompt_line() const;
  void write_prompt();
  // Whole lines, each ended by its line feed, flushed.
  void write(const std::string& lines);

  std::FILE* out_;
  RunTally tally_;
  bool in_frame_ = false;
  std::string frame_keys_;
  std::string prompt_keys_;
  bool finished_ = false;
  bool failed_ = false;
};
