#include "app/options/replay_options.h"

#include <array>

#include "app/options/option_values.h"
#include "platform/random_and_clock/frame_pace.h"

namespace {

std::string take_seed(ReplayOptions& options, std::string_view value) {
  const std::optional<double> seed = parse_seed(value);
  if (!seed) return "--seed needs a decimal number, not " + quoted(value);
  options.seed = *seed;
  options.seed_chosen = true;
  return {};
}

std::string take_pace(ReplayOptions& options, std::string_view value) {
  const std::optional<int> pace = parse_pace(value);
  if (!pace) return pace_problem(value);
  options.frames_per_second = *pace;
  return {};
}

std::string take_frames(ReplayOptions& options, std::string_view value) {
  const std::optional<std::int64_t> frames = parse_whole_number(value);
  if (!frames) return "--frames needs a whole number, not " + quoted(value);
  if (*frames < 0) return "--frames must not be negative, not " + quoted(value);
  options.frames = *frames;
  return {};
}

// The options that name a file or folder: any text but an empty one.
std::string take_name(std::string& field, std::string_view option, std::string_view value) {
  if (value.empty()) return std::string(option) + " needs a non-empty value";
  field = value;
  return {};
}

std::string take_keys(ReplayOptions& options, std::string_view value) {
  return take_name(options.keys_file, "--keys", value);
}

std::string take_recording(ReplayOptions& options, std::string_view value) {
  return take_name(options.recording_file, "--recording", value);
}

std::string take_trace(ReplayOptions& options, std::string_view value) {
  return take_name(options.trace_file, "--trace", value);
}

std::string take_record(ReplayOptions& options, std::string_view value) {
  return take_name(options.record_file, "--record", value);
}

std::string take_screenshot(ReplayOptions& options, std::string_view value) {
  return take_name(options.screenshot_file, "--screenshot", value);
}

std::string take_assets(ReplayOptions& options, std::string_view value) {
  return take_name(options.assets_dir, "--assets", value);
}

constexpr std::array<OptionRule<ReplayOptions>, 9> kRules{{
    {{"--seed", "S", "seed the random numbers with S, a decimal number (default 43200)"},
     take_seed},
    {{"--fps", "N", "run at N frames a second, from 1 to 100000 (default: unpaced)"}, take_pace},
    {{"--frames", "N", "end the run when frame N + 1 would begin (default: at an end screen)"},
     take_frames},
    {{"--keys", "FILE", "type the keys of the key script in FILE"}, take_keys},
    {{"--recording", "FILE", "replay the game recorded in FILE; not with --seed or --keys"},
     take_recording},
    {{"--trace", "FILE", "write the game's state after every frame to FILE (-: standard output)"},
     take_trace},
    {{"--record", "FILE", "record the run in FILE"}, take_record},
    {{"--screenshot", "FILE", "write the screen to FILE as a PNG when the run ends"},
     take_screenshot},
    {{"--assets", "DIR", "load the pictures from DIR instead of the program's folder"},
     take_assets},
}};

constexpr auto kTexts = texts_of(kRules);

}  // namespace

ParsedReplayOptions parse_replay_options(const std::vector<std::string_view>& arguments) {
  ParsedReplayOptions parsed = read_options(kRules, arguments);
  const ReplayOptions& options = parsed.options;
  if (parsed.error.empty() && !options.recording_file.empty() &&
      (options.seed_chosen || !options.keys_file.empty())) {
    parsed.error = "--recording carries its own seed and keys: leave out --seed and --keys";
  }
  return parsed;
}

std::string replay_synopsis() {
  return synopsis_of("ailen-replay", kTexts);
}

std::string replay_help() {
  return help_of("ailen-replay", kTexts) +
         "Key scripts, traces and exit statuses are described in ailen-replay(6).\n";
}

std::string replay_version() {
  return version_of("ailen-replay");
}
