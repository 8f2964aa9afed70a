#include "app/recordings/recording_reader.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/options/option_values.h"
#include "app/options/program_facts.h"
#include "app/recordings/key_script.h"
#include "app/recordings/key_text.h"
#include "app/recordings/text_file.h"
#include "platform/os/os.h"

namespace {

// A text's lines, one at a time, without their line ends; a CR before a line end is dropped, as
// key scripts do. What follows the last line end is an unfinished line, which only a file cut
// short while it was written has. Only the text's first kRecordingLimit bytes are read, as from a
// file.
class TextLines {
 public:
  explicit TextLines(std::string_view text)
      : text_(text.substr(0, kRecordingLimit)), too_large_(text.size() > kRecordingLimit) {}

  bool next(std::string_view& line) {
    const std::size_t line_end = text_.find('\n');
    if (line_end == std::string_view::npos) return false;
    line = without_cr(text_.substr(0, line_end));
    text_.remove_prefix(line_end + 1);
    return true;
  }
  std::string_view unfinished() const { return text_; }
  bool failed() const { return false; }
  bool too_large() const { return too_large_; }

  static std::string_view without_cr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view text_;
  bool too_large_;
};

// A file's lines, as TextLines gives a text's, read a block at a time: only the line being read
// and the rest of its block are held.
class FileLines {
 public:
  // The buffer never holds more than the limit, so it takes its room once: growing it step by step
  // to a line near the limit would leave the memory of every step behind. Room never written to
  // costs no memory.
  explicit FileLines(std::FILE* file) : reader_(file) { buffer_.reserve(kRecordingLimit); }

  bool next(std::string_view& line) {
    for (;;) {
      const std::size_t line_end = buffer_.find('\n', searched_);
      if (line_end != std::string::npos) {
        line = TextLines::without_cr(
            std::string_view(buffer_).substr(line_start_, line_end - line_start_));
        line_start_ = searched_ = line_end + 1;
        return true;
      }
      // The lines handed out are dropped once a block at a time, before the next block comes.
      buffer_.erase(0, line_start_);
      line_start_ = 0;
      searched_ = buffer_.size();
      if (!reader_.append_block(buffer_)) return false;
    }
  }
  std::string_view unfinished() const { return std::string_view(buffer_).substr(line_start_); }
  bool failed() const { return reader_.failed(); }
  bool too_large() const { return reader_.too_large(); }

 private:
  LimitedReader reader_;
  std::string buffer_;
  std::size_t line_start_ = 0;  // the next line's start in buffer_
  std::size_t searched_ = 0;    // buffer_ holds no line end before this
};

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

// The largest frame number a recording may name: the order of its lines is counted in places
// 2F and 2F + 1, which must not overflow.
constexpr std::int64_t kLastFrame = (std::numeric_limits<std::int64_t>::max() - 1) / 2;
constexpr const char* kFrameTooLarge = "the frame number is too large";

// The ways a recorded game can end.
constexpr RunEnd kEndings[] = {RunEnd::win, RunEnd::game_over, RunEnd::closed};

// "frames N errors N levels N shown N".
std::string end_counts_needed() {
  std::string counts;
  for (const std::string_view count : kEndCounts) {
    counts += (counts.empty() ? "" : " ") + std::string(count) + " N";
  }
  return counts;
}

// Reads the lines after the first two, keeping track of what may still follow.
class BodyReader {
 public:
  explicit BodyReader(Recording& recording) : recording_(recording) {}

  // Returns what is wrong with `line`, or an empty text.
  std::string read(std::string_view line) {
    if (ended_) return "a line after the end line";
    if (take_prefix(line, kPromptLine)) return read_prompt(line);
    if (take_prefix(line, kAnswerLine)) return read_answer(line);
    if (take_prefix(line, kEndLine)) return read_end(line);
    if (line.substr(0, 1) == kNoteMark.substr(0, 1)) return "not a line of a recording";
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

  // The keys are decoded where the recording keeps them, unless the line is refused for its
  // place; a fault in the keys is named first even then, as the line is read in that order.
  static std::string add_keys(KeysByFrame& keys, std::int64_t frame, std::string_view text,
                              const std::string& place_error) {
    if (place_error.empty()) return keys.add_text(frame, text);
    std::string unused;
    const std::string key_error = decode_key_text(text, unused);
    return key_error.empty() ? place_error : key_error;
  }

  std::string read_frame_keys(std::string_view line) {
    std::int64_t frame = 0;
    std::string_view text;
    const std::string error = split_key_line(line, frame, text);
    if (!error.empty()) return error;
    return add_keys(recording_.frame_keys, frame, text,
                    frame > kLastFrame ? kFrameTooLarge : move_to(2 * frame, true));
  }

  std::string read_prompt(std::string_view line) {
    const std::optional<std::int64_t> after = take_count(line);
    if (!after || !take_prefix(line, " ")) {
      return "a prompt needs the number of the frame before it and one blank";
    }
    if (*after > kLastFrame) return kFrameTooLarge;
    return add_keys(recording_.prompt_keys, *after, line, move_to(2 * *after + 1, false));
  }

  std::string read_answer(std::string_view line) {
    if (answered_no_) return "a line after a No, which ends the game";
    if (line != kYesAnswer && line != kNoAnswer) {
      return "an answer is " + std::string(kYesAnswer) + " or " + std::string(kNoAnswer);
    }
    answered_no_ = line == kNoAnswer;
    recording_.answers.push_back(line == kYesAnswer);
    return {};
  }

  std::string read_end(std::string_view line) {
    bool known = false;
    for (const RunEnd end : kEndings) {
      if (take_prefix(line, run_end_word(end)) && take_prefix(line, " ")) {
        recording_.end = end;
        known = true;
        break;
      }
    }
    if (!known) {
      return "the end is " + std::string(run_end_word(kEndings[0])) + ", " +
             std::string(run_end_word(kEndings[1])) + " or " +
             std::string(run_end_word(kEndings[2]));
    }
    std::int64_t counts[std::size(kEndCounts)] = {};
    bool counted = true;
    for (std::size_t i = 0; counted && i < std::size(kEndCounts); ++i) {
      std::optional<std::int64_t> count;
      counted = (i == 0 || take_prefix(line, " ")) && take_prefix(line, kEndCounts[i]) &&
                take_prefix(line, " ") && (count = take_count(line));
      if (counted) counts[i] = *count;
    }
    if (!counted || !line.empty()) return "the end needs its counts: " + end_counts_needed();
    const auto [frames, errors, levels, shown] = counts;
    if (frames > kLastFrame) return "the end counts too many frames";
    RunTally& tally = recording_.tally;
    tally = {frames, errors, levels};
    if (shown > frames || shown < frames - 1) {
      return "the frame shown is the last frame or the one before it";
    }
    recording_.shown = shown;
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

// A recording's lines in order: the format and version, the seed, then the body.
class RecordingLines {
 public:
  explicit RecordingLines(ParsedRecording& parsed) : parsed_(parsed), body_(parsed.recording) {}

  // Reads one whole line; false once the recording is refused.
  bool read(std::string_view line) {
    ++number_;
    if (number_ == 1) return read_first(line);
    if (number_ == 2) {
      const std::optional<double> seed =
          take_prefix(line, kSeedLine) ? parse_seed(line) : std::nullopt;
      if (!seed) {
        return refuse(at_line(2, "expected the seed, \"" +
                                     std::string(kSeedLine.substr(0, kSeedLine.size() - 1)) +
                                     "\" and a decimal number"));
      }
      parsed_.recording.seed = *seed;
      return true;
    }
    const std::string error = body_.read(line);
    return error.empty() || refuse(at_line(number_, error));
  }

  // After the last whole line: `unfinished` is what follows it.
  void finish(std::string_view unfinished) {
    if (number_ == 0) {
      if (unfinished.empty()) {
        refuse("the recording is empty");
        return;
      }
      // A first line without its line end still says whether this is a recording at all.
      if (!read_first(TextLines::without_cr(unfinished))) return;
    }
    if (!unfinished.empty()) {
      refuse("the recording is cut short: its last line is unfinished");
    } else if (!body_.ended()) {
      refuse("the recording is cut short: it has no end line");
    }
  }

 private:
  bool read_first(std::string_view first) {
    first = without_byte_order_mark(first);
    if (!take_prefix(first, kNoteMark) || !take_prefix(first, kRecordingFormat) ||
        !take_prefix(first, " ")) {
      return refuse("not a recording: it does not start with \"" + std::string(kNoteMark) +
                    std::string(kRecordingFormat) + "\"");
    }
    const std::optional<std::int64_t> version = take_count(first);
    if (!version || *version == 0 || !first.empty()) {
      return refuse(at_line(1, "the version is not a whole number from 1"));
    }
    if (*version > kRecordingVersion) {
      return refuse("the recording is of version " + std::to_string(*version) +
                    ", newer than this program reads (" + std::to_string(kRecordingVersion) + ")");
    }
    return true;
  }

  bool refuse(std::string error) {
    parsed_.error = std::move(error);
    return false;
  }

  ParsedRecording& parsed_;
  BodyReader body_;
  std::size_t number_ = 0;
};

// Reads a recording line by line from `lines` (TextLines or FileLines).
template <typename Lines>
ParsedRecording read_lines(Lines& lines) {
  ParsedRecording parsed;
  RecordingLines reader(parsed);
  std::string_view line;
  while (lines.next(line)) {
    if (!reader.read(line)) return parsed;
  }
  if (lines.too_large()) {
    parsed.error = larger_than_limit("the recording");
    return parsed;
  }
  reader.finish(lines.unfinished());
  return parsed;
}

}  // namespace

ParsedRecording parse_recording(std::string_view text) {
  TextLines lines(text);
  return read_lines(lines);
}

std::optional<ParsedRecording> read_recording(std::FILE* file) {
  FileLines lines(file);
  ParsedRecording parsed = read_lines(lines);
  if (lines.failed()) return std::nullopt;
  return parsed;
}

std::optional<ParsedRecording> read_recording_file(const std::string& path) {
  std::FILE* const file = open_file(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::optional<ParsedRecording> parsed = read_recording(file);
  std::fclose(file);
  return parsed;
}

ParsedRecording load_recording(const std::string& path) {
  std::optional<ParsedRecording> parsed = read_recording_file(path);
  if (!parsed) {
    ParsedRecording unread;
    unread.error = "cannot read the recording '" + path + "'";
    return unread;
  }
  if (!parsed->error.empty()) parsed->error = path + ": " + parsed->error;
  return std::move(*parsed);
}
