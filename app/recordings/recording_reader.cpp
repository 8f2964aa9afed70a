#include "app/recordings/recording_reader.h"

#include <charconv>
#include <optional>
#include <vector>

#include "app/options/option_values.h"
#include "app/recordings/key_script.h"
#include "app/recordings/text_file.h"

namespace {

// The recording's lines; false when the text does not end with a line end, which only a file
// cut short while it was written does. A CR before a line end is dropped, as key scripts do.
bool split_lines(std::string_view text, std::vector<std::string_view>& lines) {
  while (!text.empty()) {
    const std::size_t line_end = text.find('\n');
    if (line_end == std::string_view::npos) return false;
    std::string_view line = text.substr(0, line_end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(line_end + 1);
  }
  return true;
}

bool take_prefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// A whole number from 0 up, in decimal digits alone.
std::optional<std::int64_t> take_count(std::string_view& text) {
  std::int64_t value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// Reads the lines after the first two, keeping track of what may still follow.
class BodyReader {
 public:
  explicit BodyReader(Recording& recording) : recording_(recording) {}

  // Returns what is wrong with `line`, or an empty text.
  std::string read(std::string_view line) {
    if (ended_) return "a line after the end line";
    if (take_prefix(line, "# prompt ")) return read_prompt(line);
    if (take_prefix(line, "# answer ")) return read_answer(line);
    if (take_prefix(line, "# end ")) return read_end(line);
    if (line.substr(0, 1) == "#") return "not a line of a recording";
    return read_frame_keys(line);
  }

  bool ended() const { return ended_; }

 private:
  // Lines come in the order the game met them: a frame's keys at 2F, the prompt after frame N
  // at 2N + 1.
  std::string move_to(std::int64_t place, bool again_allowed) {
    if (answered_no_) return "a line after a No, which ends the game";
    if (place < place_ || (place == place_ && !again_allowed)) return "out of order";
    place_ = place;
    return {};
  }

  std::string read_frame_keys(std::string_view line) {
    std::int64_t frame = 0;
    std::string keys;
    std::string error = parse_key_line(line, frame, keys);
    if (error.empty()) error = move_to(2 * frame, true);
    if (error.empty()) recording_.frame_keys[frame] += keys;
    return error;
  }

  std::string read_prompt(std::string_view line) {
    const std::optional<std::int64_t> after = take_count(line);
    if (!after || !take_prefix(line, " ")) {
      return "a prompt needs the number of the frame before it and one blank";
    }
    std::string keys;
    std::string error = decode_key_text(line, keys);
    if (error.empty()) error = move_to(2 * *after + 1, false);
    if (error.empty()) recording_.prompt_keys[*after] = keys;
    return error;
  }

  std::string read_answer(std::string_view line) {
    if (answered_no_) return "a line after a No, which ends the game";
    if (line != "yes" && line != "no") return "an answer is yes or no";
    answered_no_ = line == "no";
    recording_.answers.push_back(line == "yes");
    return {};
  }

  std::string read_end(std::string_view line) {
    constexpr RunEnd kEndings[] = {RunEnd::win, RunEnd::game_over, RunEnd::closed};
    bool known = false;
    for (const RunEnd end : kEndings) {
      if (take_prefix(line, run_end_word(end)) && take_prefix(line, " ")) {
        recording_.end = end;
        known = true;
        break;
      }
    }
    if (!known) return "the end is win, game_over or closed";
    RunTally& tally = recording_.tally;
    std::optional<std::int64_t> frames, errors, levels, shown;
    if (!(take_prefix(line, "frames ") && (frames = take_count(line)) &&
          take_prefix(line, " errors ") && (errors = take_count(line)) &&
          take_prefix(line, " levels ") && (levels = take_count(line)) &&
          take_prefix(line, " shown ") && (shown = take_count(line)) && line.empty())) {
      return "the end needs its counts: frames N errors N levels N shown N";
    }
    tally = {*frames, *errors, *levels};
    if (*shown > *frames || *shown + 1 < *frames) {
      return "the frame shown is the last frame or the one before it";
    }
    recording_.shown = *shown;
    if (place_ > 2 * tally.frames + 1) return "the end counts fewer frames than its keys";
    if (static_cast<std::int64_t>(recording_.answers.size()) > tally.errors) {
      return "the end counts fewer errors than its answers";
    }
    ended_ = true;
    return {};
  }

  Recording& recording_;
  std::int64_t place_ = 0;
  bool answered_no_ = false;
  bool ended_ = false;
};

std::string at_line(std::size_t number, const std::string& error) {
  return "line " + std::to_string(number) + ": " + error;
}

}  // namespace

ParsedRecording parse_recording(std::string_view text) {
  ParsedRecording parsed;
  if (text.empty()) {
    parsed.error = "the recording is empty";
    return parsed;
  }
  std::vector<std::string_view> lines;
  const bool whole = split_lines(text, lines);
  std::string_view first = whole || !lines.empty() ? lines.front() : text;
  if (!take_prefix(first, "# ") || !take_prefix(first, kRecordingFormat) ||
      !take_prefix(first, " ")) {
    parsed.error = "not a recording: it does not start with \"# ailen recording\"";
    return parsed;
  }
  const std::optional<std::int64_t> version = take_count(first);
  if (!version || *version == 0 || !first.empty()) {
    parsed.error = at_line(1, "the version is not a whole number from 1");
  } else if (*version > kRecordingVersion) {
    parsed.error = "the recording is of version " + std::to_string(*version) +
                   ", newer than this program reads (" + std::to_string(kRecordingVersion) + ")";
  }
  if (!parsed.error.empty()) return parsed;

  Recording& recording = parsed.recording;
  std::string_view seed_line = lines.size() > 1 ? lines[1] : std::string_view{};
  const std::optional<double> seed =
      take_prefix(seed_line, "# seed ") ? parse_seed(seed_line) : std::nullopt;
  if (lines.size() > 1 && !seed) {
    parsed.error = at_line(2, "expected the seed, \"# seed\" and a decimal number");
    return parsed;
  }
  if (seed) recording.seed = *seed;
  BodyReader body(recording);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string error = body.read(lines[i]);
    if (!error.empty()) {
      parsed.error = at_line(i + 1, error);
      return parsed;
    }
  }
  if (!whole || !body.ended()) {
    parsed.error = "the recording is cut short: " +
                   std::string(whole ? "it has no end line" : "its last line is unfinished");
  }
  return parsed;
}

ParsedRecording load_recording(const std::string& path) {
  const std::optional<std::string> text = read_text_file(path);
  ParsedRecording parsed;
  if (!text) {
    parsed.error = "cannot read the recording '" + path + "'";
    return parsed;
  }
  parsed = parse_recording(*text);
  if (!parsed.error.empty()) parsed.error = path + ": " + parsed.error;
  return parsed;
}
