/*
 * Defines which options the game and the page accept, as two tables handed to the shared reader
 * and the shared help builders. Each program's parser and help use the same table, so an option's
 * row both admits and describes it. The take functions check one value, store it in GameOptions
 * and return an empty text, or return what was wrong and store nothing. A pace that was not given
 * stays empty until starting_pace settles it, because the default depends on whether a recording
 * is watched.
 */
#include "app/options/game_options.h"

#include <array>

#include "app/options/option_rules.h"
#include "app/options/program_facts.h"
#include "game/controls.h"
#include "platform/keys/command_keys.h"

namespace {

// Shares its field with --fps, so whichever is applied last holds. It stores a value rather than
// leaving the field empty, which starting_pace would take as no choice made.
std::string take_unpaced(GameOptions& options, std::string_view) {
  options.frames_per_second = kUnpaced;
  return {};
}

constexpr std::string_view kTypedControls = "typed";
constexpr std::string_view kArcadeControls = "arcade";

std::string take_controls(GameOptions& options, std::string_view value) {
  if (value != kTypedControls && value != kArcadeControls) {
    return needs(std::string(kTypedControls) + " or " + std::string(kArcadeControls), value);
  }
  // The value is one of the two words by now, so false means typed and never a misspelling.
  options.arcade_controls = value == kArcadeControls;
  return {};
}

constexpr std::string_view kAutomaticScale = "auto";

// Stores a flag and a factor: `auto` gives {true, 1}, and `3`, if within the limit, gives {false,
// 3}.
std::string take_scale(GameOptions& options, std::string_view value) {
  if (value == kAutomaticScale) {
    options.window_scale = {true, 1};
    return {};
  }
  const std::optional<std::int64_t> factor = parse_whole_number(value);
  // The range is checked while the number is still 64 bits wide; otherwise the cast to int below
  // could turn 4294967297 into 1.
  if (!factor || *factor < 1 || *factor > kLargestWindowScale) {
    return needs("a whole number from 1 to " + std::to_string(kLargestWindowScale) + " or " +
                     std::string(kAutomaticScale),
                 value);
  }
  options.window_scale = {false, static_cast<int>(*factor)};
  return {};
}

std::string take_low_latency(GameOptions& options, std::string_view) {
  options.low_latency = true;
  return {};
}

std::string take_sound(GameOptions& options, std::string_view) {
  options.sound = true;
  return {};
}

// The page's one option too.
OptionRule<GameOptions> watch_option() {
  // Both tables call this, so the name and help line stay the same in each, and kExclusions finds
  // the option by the same constant.
  return file_option<&GameOptions::watch_file>(
      kWatchOption, "watch the game recorded in FILE, at " + std::to_string(kPlayingPace) +
                        " frames a second unless told");
}

const std::array<OptionRule<GameOptions>, 10>& game_rules() {
  // Built on the first call, since some help lines are joined at run time, and kept until the
  // program ends, so the returned reference stays valid. The count in the type must follow the
  // rows: too few rows would leave empty ones at the end.
  static const std::array<OptionRule<GameOptions>, 10> rules{{
      pace_option<&GameOptions::frames_per_second>("play at N frames a second, " + whole_pace()),
      {{"--unpaced", "", "play as fast as the machine allows (the default)"}, take_unpaced},
      seed_option<&GameOptions::seed>(", instead of the clock"),
      record_option<&GameOptions::record_file>(
          "record the game in FILE, to watch or replay it later"),
      trace_option<&GameOptions::trace_file>(),
      watch_option(),
      {{"--controls", "SET",
        "arcade (held keys repeat steadily, known by their place) or typed (the default)"},
       take_controls},
      {{"--scale", "N|auto",
        "open the window at N times the picture's size, 1 to " +
            std::to_string(kLargestWindowScale) + ", or " + std::string(kAutomaticScale) +
            ": the largest within 80 % of the screen"},
       take_scale},
      {{"--low-latency", "", "show each picture as soon as it is drawn, for a quicker response"},
       take_low_latency},
      {{"--sound", "", "play the game's sounds (F9 turns them off and on)"}, take_sound},
  }};
  return rules;
}

// A watched recording carries its own seed and is not recorded again.
const std::array<Exclusion, 1> kExclusions{{
    {kWatchOption, "plays a recording with its own seed", {kSeedOption, "--record"}},
}};

// The page takes no more than it carries out: a game, seeded from the clock or by the page's
// `seed=` query, or a recording watched.
const std::array<OptionRule<GameOptions>, 2>& page_rules() {
  static const std::array<OptionRule<GameOptions>, 2> rules{{
      seed_option<&GameOptions::seed>(", instead of the clock"),
      watch_option(),
  }};
  return rules;
}

}  // namespace

ParsedGameOptions parse_game_options(const std::vector<std::string_view>& arguments) {
  return read_options(game_rules(), kExclusions, arguments);
}

ParsedGameOptions parse_page_options(const std::vector<std::string_view>& arguments) {
  // The game's exclusions serve here too: --watch still rules out --seed, while --record has no
  // row in the page's table and is refused as unknown.
  return read_options(page_rules(), kExclusions, arguments);
}

int starting_pace(const GameOptions& options) {
  // A chosen pace comes first, even kUnpaced: `--watch FILE --unpaced` runs unpaced, `--watch
  // FILE` alone at kPlayingPace, and no options at all give kUnpaced.
  return options.frames_per_second.value_or(options.watch_file.empty() ? kUnpaced : kPlayingPace);
}

std::string game_synopsis() {
  return synopsis_of(kGameName, texts_of(game_rules()));
}

namespace {

// The game's controls, then the keys the window answers itself.
std::string keys_help() {
  // Both key tables go into one list before the layout, so they share a single pair of columns,
  // and a key added to either appears in the help.
  std::vector<std::pair<std::string, std::string>> lines;
  for (const Control& control : kControls) {
    lines.emplace_back(control.key, std::string(control.name));
  }
  for (const CommandKey& key : kCommandKeys) {
    lines.emplace_back(key.chord, std::string(key.does));
  }
  return "Keys:\n" + in_two_columns(lines);
}

}  // namespace

std::string game_help() {
  // The launchers' pace and options are put together from shared constants, so the sentence
  // follows a change to them. kPlayersComforts is inserted as it stands and has to read as
  // command-line words.
  return help_of(kGameName, texts_of(game_rules())) + keys_help() + "The launchers start " +
         std::string(kGameName) + " --fps " + std::to_string(kPlayingPace) + " " +
         std::string(kPlayersComforts) + ";\nwithout options it is the game as it always was.\n";
}

std::string page_synopsis() {
  return synopsis_of(kGameName, texts_of(page_rules()));
}

std::string page_help() {
  // Leaves out the keys and the launchers' sentence that game_help adds.
  return help_of(kGameName, texts_of(page_rules()));
}

std::string game_version() {
  return version_of(kGameName);
}
