/*
 * Turns the game's events into lines of text, gathering keys in two buffers: a frame's until that
 * frame ends, a prompt's until Enter. Levels and errors are only counted, and their totals come
 * out with the end line. A prompt's line carries the number of frames ended so far, so one before
 * the first frame gets 0. Output passes through write(), which does nothing once finish() has run.
 */
#include "app/recordings/recorder.h"

#include <iterator>

#include "app/options/decimal_text.h"
#include "app/recordings/key_text.h"
#include "platform/keys/character_codes.h"

Recorder::Recorder(std::FILE* out, double seed) : out_(out) {
  write(std::string(kNoteMark) + std::string(kRecordingFormat) + " " +
        std::to_string(kRecordingVersion) + '\n');
  write(std::string(kSeedLine) + fixed_decimal_text(seed) + '\n');
}

void Recorder::frame_begins() {
  in_frame_ = true;
  frame_keys_.clear();
}

void Recorder::frame_ended() {
  in_frame_ = false;
  // Counted before the line is written, so the first frame is 1; a frame without keys still
  // counts.
  ++tally_.frames;
  if (!frame_keys_.empty()) {
    write(std::to_string(tally_.frames) + " " + encode_key_text(frame_keys_) + '\n');
  }
}

void Recorder::level_started() {
  ++tally_.levels;
}

void Recorder::key_taken(KeyPress press) {
  // A key without a character is ignored by a frame and by a prompt alike.
  if (press.character == 0 && press.scan_code != 0) return;
  // A press with neither character nor scan code gets this far and is kept as a zero character.
  const char key = static_cast<char>(press.character);
  if (in_frame_) {
    frame_keys_ += key;
    return;
  }
  prompt_keys_ += key;
  if (key == kEnter) write_prompt();
}

void Recorder::error_raised() {
  ++tally_.errors;
}

void Recorder::error_answered(bool yes) {
  write(std::string(kAnswerLine) + std::string(yes ? kYesAnswer : kNoAnswer) + '\n');
}

std::string Recorder::closing_lines(RunEnd end, bool last_frame_shown) const {
  if (finished_) return {};
  std::string lines;
  if (!in_frame_ && !prompt_keys_.empty()) lines = prompt_line() + '\n';
  // With 5 frames ended and the last not shown this gives 4; with none ended it stays 0.
  const std::int64_t shown =
      last_frame_shown || tally_.frames == 0 ? tally_.frames : tally_.frames - 1;
  lines += std::string(kEndLine) +
           std::string(run_end_word(end == RunEnd::frames ? RunEnd::closed : end));
  const std::int64_t counts[] = {tally_.frames, tally_.errors, tally_.levels, shown};
  static_assert(std::size(counts) == std::size(kEndCounts));
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    lines += " " + std::string(kEndCounts[i]) + " " + std::to_string(counts[i]);
  }
  return lines + '\n';
}

void Recorder::finish(RunEnd end, bool last_frame_shown) {
  // Must come before finished_ is set, after which both calls yield nothing.
  write(closing_lines(end, last_frame_shown));
  finished_ = true;
}

std::string Recorder::prompt_line() const {
  return std::string(kPromptLine) + std::to_string(tally_.frames) + " " +
         encode_key_text(prompt_keys_);
}

void Recorder::write_prompt() {
  write(prompt_line() + '\n');
  prompt_keys_.clear();
}

void Recorder::write(const std::string& lines) {
  if (finished_) return;
  const bool written =
      std::fwrite(lines.data(), 1, lines.size(), out_) == lines.size() && std::fflush(out_) == 0;
  failed_ = failed_ || !written;
}
