/*
 * Reads the game's command line through one table of rules, which also supplies the synopsis and
 * the help, so a new row appears in all three. Each word is looked up by its exact name, and the
 * rule's function stores into the options or the command and returns an error text. The first text
 * that is not empty ends the reading. Conflicts between options are checked after the last word,
 * so the order in which they were given makes no difference.
 */
#include "app/game_options.h"

#include <algorithm>
#include <array>

#include "app/option_values.h"

namespace {

// The rows are constexpr, hence the views and the plain function pointer; the views own nothing,
// so the texts must be literals or live as long.
struct OptionRule {
  std::string_view name;
  std::string_view value_name;  // empty: the option takes no value
  std::string_view help;
  // Stores the option; returns what is wrong with its value, or an empty text.
  std::string (*apply)(ParsedGameOptions& parsed, std::string_view value);
};

std::string take_pace(ParsedGameOptions& parsed, std::string_view value) {
  const std::optional<int> pace = parse_pace(value);
  if (!pace) return pace_problem(value);
  parsed.options.frames_per_second = *pace;
  parsed.options.pace_chosen = true;
  return {};
}

std::string take_unpaced(ParsedGameOptions& parsed, std::string_view) {
  parsed.options.frames_per_second = kUnpaced;
  // Marks even the default pace as asked for: without this, starting_pace would play `--watch FILE
  // --unpaced` at kWatchPace.
  parsed.options.pace_chosen = true;
  return {};
}

std::string take_seed(ParsedGameOptions& parsed, std::string_view value) {
  const std::optional<double> seed = parse_seed(value);
  if (!seed) return "--seed needs a decimal number, not " + quoted(value);
  parsed.options.seed = *seed;
  return {};
}

// An empty name is refused because an empty field stands for an option that was not given.
std::string take_file(std::string& field, std::string_view option, std::string_view value) {
  if (value.empty()) return std::string(option) + " needs a file name, not ''";
  field = value;
  return {};
}

std::string take_record(ParsedGameOptions& parsed, std::string_view value) {
  return take_file(parsed.options.record_file, "--record", value);
}

std::string take_trace(ParsedGameOptions& parsed, std::string_view value) {
  return take_file(parsed.options.trace_file, "--trace", value);
}

std::string take_watch(ParsedGameOptions& parsed, std::string_view value) {
  return take_file(parsed.options.watch_file, "--watch", value);
}

std::string take_help(ParsedGameOptions& parsed, std::string_view) {
  parsed.command = GameCommand::show_help;
  return {};
}

std::string take_version(ParsedGameOptions& parsed, std::string_view) {
  // Help wins in either order: `--version --help` overwrites the command, and `--help --version`
  // leaves it alone.
  if (parsed.command != GameCommand::show_help) parsed.command = GameCommand::show_version;
  return {};
}

// The count must equal the number of rows. A spare element would have an empty name and a null
// function, and an empty argument would match it and call that null.
constexpr std::array<OptionRule, 8> kRules{{
    {"--fps", "N", "play at N frames a second, a whole number from 1 to 100000", take_pace},
    {"--unpaced", "", "play as fast as the machine allows (the default)", take_unpaced},
    {"--seed", "S", "seed the random numbers with S, a decimal number, instead of the clock",
     take_seed},
    {"--record", "FILE", "record the game in FILE, to watch or replay it later", take_record},
    {"--trace", "FILE", "write the game's state after every frame to FILE (-: standard output)",
     take_trace},
    {"--watch", "FILE", "watch the game recorded in FILE, at 200 frames a second unless told",
     take_watch},
    {"--help", "", "show this help and end", take_help},
    {"--version", "", "show the name and version and end", take_version},
}};

const OptionRule* rule_named(std::string_view name) {
  for (const OptionRule& rule : kRules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

std::string option_with_value(const OptionRule& rule) {
  std::string text(rule.name);
  if (!rule.value_name.empty()) text += " " + std::string(rule.value_name);
  return text;
}

}  // namespace

ParsedGameOptions parse_game_options(const std::vector<std::string_view>& arguments) {
  ParsedGameOptions parsed;
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const OptionRule* rule = rule_named(arguments[i]);
    if (rule == nullptr) {
      parsed.error = "unknown option " + quoted(arguments[i]);
    } else if (rule->value_name.empty()) {
      parsed.error = rule->apply(parsed, {});
    } else if (i + 1 == arguments.size()) {
      parsed.error = std::string(rule->name) + " needs a value";
    } else {
      // The next word is taken as the value whatever it looks like, so `--record --fps` names a
      // file `--fps`; advancing i keeps the loop from reading it again as an option.
      parsed.error = rule->apply(parsed, arguments[++i]);
    }
  }
  const GameOptions& options = parsed.options;
  if (parsed.error.empty() && !options.watch_file.empty() &&
      (options.seed || !options.record_file.empty())) {
    parsed.error = "--watch plays a recording with its own seed: leave out --seed and --record";
  }
  return parsed;
}

int starting_pace(const GameOptions& options) {
  if (!options.watch_file.empty() && !options.pace_chosen) return kWatchPace;
  return options.frames_per_second;
}

std::string game_synopsis() {
  std::string text = "usage: ailen";
  for (const OptionRule& rule : kRules) text += " [" + option_with_value(rule) + "]";
  return text;
}

std::string game_help() {
  std::string text = game_synopsis() + "\n";
  for (const OptionRule& rule : kRules) {
    std::string left = "  " + option_with_value(rule);
    // Help starts at column 18, or two spaces after a longer option: `  --record FILE` has 15
    // characters and is padded to 18, while one of 17 would push its own help to 19.
    left.resize(std::max<std::size_t>(left.size() + 2, 18), ' ');
    text += left + std::string(rule.help) + "\n";
  }
  text += "While playing, Ctrl+F11 slows the game down and Ctrl+F12 speeds it up.\n";
  return text;
}

std::string game_version() {
  // The two literals are joined at compile time, so AILEN_VERSION must be defined as a quoted
  // string.
  return "ailen " AILEN_VERSION;
}
