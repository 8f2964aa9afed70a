// recording.h: a recorded game, everything needed to play it again exactly.
//
// A recording is a text file (docs/recording.md). Its first line names the format and its version;
// its key lines are those of a key script, so ailen-replay --keys reads its frames' keys too; what
// a key script cannot say (the seed, the keys typed at prompts, the answers given in the error
// dialog, and how the game ended) is on lines starting with "# ", which a key script skips:
//
//   # ailen recording 1
//   # seed 43200.0546875
//   # prompt 0 \r
//   3 xxxx
//   57 s
//   # answer yes
//   # prompt 1204 ok\r
//   # end closed frames 1300 errors 1 levels 2 shown 1299
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/recordings/keys_by_frame.h"
#include "app/recordings/run_tally.h"

// The first line: "# ", the format, a blank and the version.
inline constexpr std::string_view kRecordingFormat = "ailen recording";
inline constexpr int kRecordingVersion = 1;

// How each line starts, as the recorder writes it and the reader reads it. Every line but a
// frame's keys starts with kNoteMark, so that a key script skips it.
inline constexpr std::string_view kNoteMark = "# ";
inline constexpr std::string_view kSeedLine = "# seed ";
inline constexpr std::string_view kPromptLine = "# prompt ";
inline constexpr std::string_view kAnswerLine = "# answer ";
inline constexpr std::string_view kEndLine = "# end ";
// An answer line's words.
inline constexpr std::string_view kYesAnswer = "yes";
inline constexpr std::string_view kNoAnswer = "no";
// What follows the end line's run_end_word: each count's word, a blank and its number, these
// four in this order, one blank apart.
inline constexpr std::string_view kEndCounts[] = {"frames", "errors", "levels", "shown"};

struct Recording {
  double seed = 0;
  // The keys the game took in frame F (counted from 1), in the order it polled them.
  KeysByFrame frame_keys;
  // The keys taken at the prompt that follows frame N (0: the first prompt), its Enter included
  // when it was pressed.
  KeysByFrame prompt_keys;
  // The error dialog's answers in the order given: true Yes, false No.
  std::vector<bool> answers;
  // How the game ended, and the tally it ended with. Never `frames`.
  RunEnd end = RunEnd::closed;
  RunTally tally;
  // The last frame whose picture the window had been given: tally.frames, or one less when the
  // game was closed in a frame before that frame handed over the picture of the one before.
  std::int64_t shown = 0;
  bool operator==(const Recording&) const = default;
};
