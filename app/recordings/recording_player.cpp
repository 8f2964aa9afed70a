/*
 * Feeds recorded keys and answers back to the game, checking its frames, levels and errors against
 * the recorded tally to find where to stop. pending_ views the keys of one frame or prompt at a
 * time and is replaced as a frame begins or ends. An event's check comes before its count goes up,
 * so one beyond the recorded total stops the replay.
 */
#include "app/recordings/recording_player.h"

#include <cstdlib>
#include <utility>

RecordingPlayer::RecordingPlayer(const Recording& recording, std::function<void()> stop)
    : recording_(recording),
      next_frame_keys_(recording.frame_keys.begin()),
      next_prompt_keys_(recording.prompt_keys.begin()),
      stop_(std::move(stop)) {
  hand_over(recording_.prompt_keys, next_prompt_keys_, 0);
}

void RecordingPlayer::frame_begins() {
  // All counts must match: with the frames done but an error still due, another frame is begun to
  // reach it.
  if (tally_ == recording_.tally) stop();
  in_frame_ = true;
  hand_over(recording_.frame_keys, next_frame_keys_, tally_.frames + 1);
}

void RecordingPlayer::frame_ended() {
  if (tally_.frames == recording_.tally.frames) stop();
  ++tally_.frames;
  in_frame_ = false;
  hand_over(recording_.prompt_keys, next_prompt_keys_, tally_.frames);
}

void RecordingPlayer::level_started() {
  if (tally_.levels == recording_.tally.levels) stop();
  ++tally_.levels;
}

void RecordingPlayer::error_raised() {
  if (tally_.errors == recording_.tally.errors) stop();
  ++tally_.errors;
}

bool RecordingPlayer::answer() {
  if (next_answer_ == recording_.answers.size()) stop();
  return recording_.answers[next_answer_++];
}

bool RecordingPlayer::take_key(KeyPress& press) {
  if (next_key_ == pending_.size()) {
    // Running out is normal in a frame, where the game just finds no key.
    if (!in_frame_) stop();
    return false;
  }
  press = {static_cast<std::uint8_t>(pending_[next_key_++]), 0};
  return true;
}

void RecordingPlayer::stop() {
  stop_();
  std::abort();  // `stop` never returns
}

Recording without_final_input(Recording recording) {
  if (recording.end == RunEnd::win || recording.end == RunEnd::game_over) {
    recording.prompt_keys.drop_last_key(recording.tally.frames, '\r');
  }
  if (!recording.answers.empty() && !recording.answers.back()) recording.answers.pop_back();
  recording.end = RunEnd::closed;
  return recording;
}
