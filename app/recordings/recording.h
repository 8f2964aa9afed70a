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
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/recordings/run_tally.h"

inline constexpr std::string_view kRecordingFormat = "ailen recording";
inline constexpr int kRecordingVersion = 1;

struct Recording {
  double seed = 0;
  // The keys the game took in frame F (counted from 1), in the order it polled them.
  std::map<std::int64_t, std::string> frame_keys;
  // The keys taken at the prompt that follows frame N (0: the first prompt), its Enter included
  // when it was pressed.
  std::map<std::int64_t, std::string> prompt_keys;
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
