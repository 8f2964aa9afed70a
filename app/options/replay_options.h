// replay_options.h: the command line of ailen-replay.
//
//   ailen-replay [--seed S] [--fps N] [--frames N] [--keys FILE] [--recording FILE]
//                [--trace FILE] [--record FILE] [--screenshot FILE] [--soundtrack FILE]
//                [--assets DIR] [--help] [--version]
//
// Each option is one row of the table in replay_options.cpp (its name, its value's name, its help
// line, and what it stores; those ailen has too are made by option_rules.h); --help and --version
// come from app/options/option_table.h, as for ailen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options/option_table.h"
#include "app/options/program_facts.h"
#include "platform/timing/frame_pace.h"

struct ReplayOptions {
  double seed = kReplaySeed;           // given to seed_random instead of the clock's value
  int frames_per_second = kUnpaced;    // the frame pace
  std::optional<std::int64_t> frames;  // the run ends when frame N + 1 would begin
  std::string keys_file;               // empty: no key script
  std::string recording_file;          // empty: none; else it gives the seed and the keys
  std::string trace_file;              // empty: no trace; "-": standard output
  std::string record_file;             // empty: the run is not recorded
  std::string screenshot_file;         // empty: no screenshot
  std::string soundtrack_file;         // empty: no soundtrack; "-": standard output
  std::string assets_dir;              // empty: the executable's folder
};

using ParsedReplayOptions = ParsedCommandLine<ReplayOptions>;

// `arguments` are the command line without the program's name, read as read_options reads them.
// A recording carries its own seed and keys, so --seed and --keys cannot go with --recording.
ParsedReplayOptions parse_replay_options(const std::vector<std::string_view>& arguments);

// The one-line synopsis, shown after an error.
std::string replay_synopsis();
// The synopsis with a line for each option: what --help prints.
std::string replay_help();
// "ailen-replay 1.0.0": what --version prints.
std::string replay_version();
