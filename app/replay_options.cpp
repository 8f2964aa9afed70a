/*
 * Reads the command line as pairs of option and value, filling ReplayOptions until the first
 * error. Each name is checked before its value is looked at, and the value is then converted or
 * stored by option. The clash between a recording and a seed or key script is judged last, so the
 * order of options doesn't matter.
 */
#include "app/replay_options.h"

#include "app/option_values.h"
#include "platform/frame_pace.h"

namespace {

// Stores `value` for `option`; returns what is wrong with it, or an empty text.
std::string take_value(ReplayOptions& options, std::string_view option, std::string_view value) {
  if (option == "--seed") {
    const std::optional<double> seed = parse_seed(value);
    if (!seed) return "--seed needs a decimal number, not " + quoted(value);
    options.seed = *seed;
    return {};
  }
  if (option == "--fps") {
    const std::optional<int> pace = parse_pace(value);
    if (!pace) return pace_problem(value);
    options.frames_per_second = *pace;
    return {};
  }
  if (option == "--frames") {
    const std::optional<std::int64_t> frames = parse_whole_number(value);
    if (!frames) return "--frames needs a whole number, not " + quoted(value);
    // Zero passes: the run then ends before its first frame.
    if (*frames < 0) return "--frames must not be negative, not " + quoted(value);
    options.frames = *frames;
    return {};
  }
  // An empty field means the option was not given, so an empty value is refused here and not
  // stored.
  if (value.empty()) return std::string(option) + " needs a non-empty value";
  // The last arm takes whatever was not named before it: an option added to known_option without
  // an arm here would overwrite assets_dir.
  std::string* field = option == "--keys"         ? &options.keys_file
                       : option == "--recording"  ? &options.recording_file
                       : option == "--trace"      ? &options.trace_file
                       : option == "--record"     ? &options.record_file
                       : option == "--screenshot" ? &options.screenshot_file
                                                  : &options.assets_dir;
  *field = value;
  return {};
}

bool known_option(std::string_view option) {
  for (const std::string_view known : {"--seed", "--fps", "--frames", "--keys", "--recording",
                                       "--trace", "--record", "--screenshot", "--assets"}) {
    if (option == known) return true;
  }
  return false;
}

}  // namespace

ParsedOptions parse_replay_options(const std::vector<std::string_view>& arguments) {
  ParsedOptions parsed;
  bool seed_given = false;
  // For `--seed 5 --fps`, the second step finds `--fps` at index 2 of 3 and reports the missing
  // value. A value is not checked for looking like an option: `--trace --fps` names a trace file
  // `--fps`.
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string_view option = arguments[i];
    // The seed has a default, so its field can't show whether it was given; the flag can.
    seed_given = seed_given || option == "--seed";
    if (!known_option(option)) {
      parsed.error = "unknown option " + quoted(option);
    } else if (i + 1 == arguments.size()) {
      parsed.error = std::string(option) + " needs a value";
    } else {
      parsed.error = take_value(parsed.options, option, arguments[i + 1]);
    }
    if (!parsed.error.empty()) return parsed;
  }
  if (!parsed.options.recording_file.empty() && (seed_given || !parsed.options.keys_file.empty())) {
    parsed.error = "--recording carries its own seed and keys: leave out --seed and --keys";
  }
  return parsed;
}
