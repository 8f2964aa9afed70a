#include "app/options/game_options.h"

#include <array>

#include "app/options/option_values.h"

namespace {

std::string take_pace(GameOptions& options, std::string_view value) {
  const std::optional<int> pace = parse_pace(value);
  if (!pace) return pace_problem(value);
  options.frames_per_second = *pace;
  options.pace_chosen = true;
  return {};
}

std::string take_unpaced(GameOptions& options, std::string_view) {
  options.frames_per_second = kUnpaced;
  options.pace_chosen = true;
  return {};
}

std::string take_seed(GameOptions& options, std::string_view value) {
  const std::optional<double> seed = parse_seed(value);
  if (!seed) return "--seed needs a decimal number, not " + quoted(value);
  options.seed = *seed;
  return {};
}

std::string take_file(std::string& field, std::string_view option, std::string_view value) {
  if (value.empty()) return std::string(option) + " needs a file name, not ''";
  field = value;
  return {};
}

std::string take_record(GameOptions& options, std::string_view value) {
  return take_file(options.record_file, "--record", value);
}

std::string take_trace(GameOptions& options, std::string_view value) {
  return take_file(options.trace_file, "--trace", value);
}

std::string take_watch(GameOptions& options, std::string_view value) {
  return take_file(options.watch_file, "--watch", value);
}

constexpr OptionRule<GameOptions> kWatchRule{
    {"--watch", "FILE", "watch the game recorded in FILE, at 200 frames a second unless told"},
    take_watch};

constexpr std::array<OptionRule<GameOptions>, 6> kRules{{
    {{"--fps", "N", "play at N frames a second, a whole number from 1 to 100000"}, take_pace},
    {{"--unpaced", "", "play as fast as the machine allows (the default)"}, take_unpaced},
    {{"--seed", "S", "seed the random numbers with S, a decimal number, instead of the clock"},
     take_seed},
    {{"--record", "FILE", "record the game in FILE, to watch or replay it later"}, take_record},
    {{"--trace", "FILE", "write the game's state after every frame to FILE (-: standard output)"},
     take_trace},
    kWatchRule,
}};

// The page takes no more than it carries out: a game, or a recording watched.
constexpr std::array<OptionRule<GameOptions>, 1> kPageRules{{kWatchRule}};

constexpr auto kTexts = texts_of(kRules);
constexpr auto kPageTexts = texts_of(kPageRules);

}  // namespace

ParsedGameOptions parse_game_options(const std::vector<std::string_view>& arguments) {
  ParsedGameOptions parsed = read_options(kRules, arguments);
  const GameOptions& options = parsed.options;
  if (parsed.error.empty() && !options.watch_file.empty() &&
      (options.seed || !options.record_file.empty())) {
    parsed.error = "--watch plays a recording with its own seed: leave out --seed and --record";
  }
  return parsed;
}

ParsedGameOptions parse_page_options(const std::vector<std::string_view>& arguments) {
  return read_options(kPageRules, arguments);
}

int starting_pace(const GameOptions& options) {
  if (!options.watch_file.empty() && !options.pace_chosen) return kWatchPace;
  return options.frames_per_second;
}

std::string game_synopsis() {
  return synopsis_of("ailen", kTexts);
}

std::string game_help() {
  return help_of("ailen", kTexts) +
         "While playing, Ctrl+F11 slows the game down and Ctrl+F12 speeds it up.\n";
}

std::string page_synopsis() {
  return synopsis_of("ailen", kPageTexts);
}

std::string page_help() {
  return help_of("ailen", kPageTexts);
}

std::string game_version() {
  return version_of("ailen");
}
