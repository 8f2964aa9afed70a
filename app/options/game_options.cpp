#include "app/options/game_options.h"

#include <array>

#include "app/options/option_rules.h"
#include "app/options/program_facts.h"

namespace {

std::string take_unpaced(GameOptions& options, std::string_view) {
  options.frames_per_second = kUnpaced;
  return {};
}

std::string take_low_latency(GameOptions& options, std::string_view) {
  options.low_latency = true;
  return {};
}

// The page's one option too.
OptionRule<GameOptions> watch_option() {
  return file_option<&GameOptions::watch_file>(
      kWatchOption, "watch the game recorded in FILE, at " + std::to_string(kPlayingPace) +
                        " frames a second unless told");
}

const std::array<OptionRule<GameOptions>, 7>& game_rules() {
  static const std::array<OptionRule<GameOptions>, 7> rules{{
      pace_option<&GameOptions::frames_per_second>("play at N frames a second, " + whole_pace()),
      {{"--unpaced", "", "play as fast as the machine allows (the default)"}, take_unpaced},
      seed_option<&GameOptions::seed>(", instead of the clock"),
      record_option<&GameOptions::record_file>(
          "record the game in FILE, to watch or replay it later"),
      trace_option<&GameOptions::trace_file>(),
      watch_option(),
      {{"--low-latency", "", "show each picture as soon as it is drawn, for a quicker response"},
       take_low_latency},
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
  return read_options(page_rules(), kExclusions, arguments);
}

int starting_pace(const GameOptions& options) {
  return options.frames_per_second.value_or(options.watch_file.empty() ? kUnpaced : kPlayingPace);
}

std::string game_synopsis() {
  return synopsis_of(kGameName, texts_of(game_rules()));
}

std::string game_help() {
  return help_of(kGameName, texts_of(game_rules())) +
         "While playing, Ctrl+F11 slows the game down and Ctrl+F12 speeds it up.\n";
}

std::string page_synopsis() {
  return synopsis_of(kGameName, texts_of(page_rules()));
}

std::string page_help() {
  return help_of(kGameName, texts_of(page_rules()));
}

std::string game_version() {
  return version_of(kGameName);
}
