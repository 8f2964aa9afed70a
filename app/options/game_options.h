// game_options.h: the command line of ailen.
//
//   ailen [--fps N | --unpaced] [--seed S] [--record FILE] [--trace FILE] [--watch FILE]
//         [--controls SET] [--scale N|auto] [--low-latency] [--sound] [--help] [--version]
//
// Without options the game is exactly the unpaced game seeded from the clock. Each option is one
// row of the table in game_options.cpp (its name, its value's name, its help line, and what it
// stores; those ailen-replay has too are made by option_rules.h), so a new option is a new field
// here and a new row there; --help and --version come from app/options/option_table.h, as for
// ailen-replay.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options/option_table.h"
#include "platform/timing/frame_pace.h"
#include "platform/window/window_scale.h"

struct GameOptions {
  std::optional<int> frames_per_second;  // empty: neither --fps nor --unpaced given
  std::optional<double> seed;            // empty: seeded from the clock
  std::string record_file;               // empty: the game is not recorded
  std::string trace_file;                // empty: no trace; "-": standard output
  std::string watch_file;                // empty: the game is played, not watched
  bool arcade_controls = false;          // --controls arcade: held keys by their place
  WindowScale window_scale;              // the window one to one unless --scale says otherwise
  bool low_latency = false;              // each picture shown as soon as it is drawn
  bool sound = false;                    // the game's sounds played; silent, with no device, else
};

// The pace the game starts at: the one chosen, else unpaced, but a watched recording at
// kPlayingPace (program_facts.h).
int starting_pace(const GameOptions& options);

using ParsedGameOptions = ParsedCommandLine<GameOptions>;

// `arguments` are the command line without the program's name, read as read_options reads them;
// of --fps and --unpaced the last one counts. A watched recording
// carries its own seed and is not recorded again, so --watch goes with neither --seed nor
// --record.
ParsedGameOptions parse_game_options(const std::vector<std::string_view>& arguments);

// The page's command line (app/web/main.cpp): of the rows above only --seed and --watch, which
// are all the page passes, so that any other option is refused there as an unknown one.
ParsedGameOptions parse_page_options(const std::vector<std::string_view>& arguments);

// The one-line synopsis, shown after an error.
std::string game_synopsis();
// The synopsis with a line for each option and the pace keys: what --help prints.
std::string game_help();
// The page's synopsis and help, for its command line.
std::string page_synopsis();
std::string page_help();
// "ailen 1.0.0": what --version prints.
std::string game_version();
