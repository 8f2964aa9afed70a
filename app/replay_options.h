// replay_options.h: the command line of ailen-replay.
//
//   ailen-replay [--seed S] [--fps N] [--frames N] [--keys FILE] [--recording FILE]
//                [--trace FILE] [--record FILE] [--screenshot FILE] [--assets DIR]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ReplayOptions {
  double seed = 43200;                 // given to seed_random instead of the clock's value
  int frames_per_second = 0;           // the frame pace; 0: unpaced
  std::optional<std::int64_t> frames;  // the run ends when frame N + 1 would begin
  std::string keys_file;               // empty: no key script
  std::string recording_file;          // empty: none; else it gives the seed and the keys
  std::string trace_file;              // empty: no trace; "-": standard output
  std::string record_file;             // empty: the run is not recorded
  std::string screenshot_file;         // empty: no screenshot
  std::string assets_dir;              // empty: the executable's folder
};

struct ParsedOptions {
  ReplayOptions options;
  std::string error;  // not empty: a one-line description of what is wrong
};

// `arguments` are the command line without the program's name. Options may come in any order;
// a repeated option takes its last value. A recording carries its own seed and keys, so --seed
// and --keys cannot go with --recording.
ParsedOptions parse_replay_options(const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kReplayUsage =
    "usage: ailen-replay [--seed S] [--fps N] [--frames N] [--keys FILE] [--recording FILE] "
    "[--trace FILE] [--record FILE] [--screenshot FILE] [--assets DIR]";
