/*
 * Describes the command line of ailen-replay as a table of rules and one exclusion, and leaves the
 * work to the shared option code. Parsing, synopsis and help all start from replay_rules, so a row
 * added there is accepted and shown at once.
 */
#include "app/options/replay_options.h"

#include <array>

#include "app/options/decimal_text.h"
#include "app/options/option_rules.h"
#include "app/options/program_facts.h"

namespace {

// Zero is accepted. A refused value leaves options.frames as it was, and the returned text becomes
// the error after the option's name.
std::string take_frames(ReplayOptions& options, std::string_view value) {
  const std::optional<std::int64_t> frames = parse_whole_number(value);
  if (!frames) return needs("a whole number", value);
  if (*frames < 0) return "must not be negative, not " + quoted(value);
  options.frames = *frames;
  return {};
}

// The table is built on the first call and then shared, since some help texts are put together at
// run time. The order of the rows is the order in the synopsis and the help. The array's size must
// match the rows: with one too few, the last rule would have an empty name and a null apply.
const std::array<OptionRule<ReplayOptions>, 10>& replay_rules() {
  static const std::array<OptionRule<ReplayOptions>, 10> rules{{
      seed_option<&ReplayOptions::seed>(" (default " + fixed_decimal_text(kReplaySeed) + ")"),
      pace_option<&ReplayOptions::frames_per_second>("run at N frames a second, " + pace_range() +
                                                     " (default: unpaced)"),
      {{"--frames", "N", "end the run when frame N + 1 would begin (default: at an end screen)"},
       take_frames},
      file_option<&ReplayOptions::keys_file>("--keys", "type the keys of the key script in FILE"),
      file_option<&ReplayOptions::recording_file>(
          "--recording", "replay the game recorded in FILE; not with --seed or --keys"),
      trace_option<&ReplayOptions::trace_file>(),
      record_option<&ReplayOptions::record_file>("record the run in FILE"),
      file_option<&ReplayOptions::screenshot_file>(
          "--screenshot", "write the screen to FILE as a PNG when the run ends"),
      file_option<&ReplayOptions::soundtrack_file>(
          "--soundtrack", "write the run's sound to FILE as a WAV, timed at --fps or " +
                              std::to_string(kPlayingPace) + " a second"),
      folder_option<&ReplayOptions::assets_dir>(
          "--assets", "load the pictures from DIR instead of the program's folder"),
  }};
  return rules;
}

// A recording carries its own seed and keys; a --seed is refused beside it whatever its value,
// the default's too.
const std::array<Exclusion, 1> kExclusions{{
    {"--recording", "carries its own seed and keys", {kSeedOption, "--keys"}},
}};

}  // namespace

ParsedReplayOptions parse_replay_options(const std::vector<std::string_view>& arguments) {
  return read_options(replay_rules(), kExclusions, arguments);
}

std::string replay_synopsis() {
  // The array from texts_of is a temporary that lasts until the end of this statement, which is
  // long enough because synopsis_of returns a string of its own.
  return synopsis_of(kReplayName, texts_of(replay_rules()));
}

std::string replay_help() {
  return help_of(kReplayName, texts_of(replay_rules())) +
         "Key scripts, traces and exit statuses are described in " + kReplayName + "(6).\n";
}

std::string replay_version() {
  return version_of(kReplayName);
}
