#include "app/recordings/key_script.h"

#include <charconv>
#include <map>

#include "app/recordings/key_text.h"
#include "app/recordings/text_file.h"

namespace {

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string split_key_line(std::string_view line, std::int64_t& frame, std::string_view& text) {
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), frame);
  if (error != std::errc{}) return "expected a frame number at the start";
  if (frame < 1) return "frames are numbered from 1";
  const std::size_t after_number = static_cast<std::size_t>(end - line.data());
  if (after_number == line.size() || line[after_number] != ' ') {
    return "expected one blank after the frame number";
  }
  text = line.substr(after_number + 1);
  return {};
}

namespace {

// The next `F TEXT` line of `text`, which it leaves, without its line end and CR; blank lines
// and comments are passed over. `number` counts the lines taken from `text`, as wide as its size
// so that it never overflows, however many lines there are.
bool next_key_line(std::string_view& text, std::size_t& number, std::string_view& line) {
  while (!text.empty()) {
    const std::size_t line_end = text.find('\n');
    line = text.substr(0, line_end);
    text = line_end == std::string_view::npos ? std::string_view{} : text.substr(line_end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_blank(line) && line.front() != '#') return true;
  }
  return false;
}

// Whether the key lines name their frames in increasing order (a frame again allowed), up to
// the first line whose frame cannot be read.
bool frames_in_order(std::string_view text) {
  std::size_t number = 0;
  std::string_view line;
  std::int64_t last = 0;
  while (next_key_line(text, number, line)) {
    std::int64_t frame = 0;
    std::string_view keys;
    if (!split_key_line(line, frame, keys).empty()) return true;
    if (frame < last) return false;
    last = frame;
  }
  return true;
}

}  // namespace

ParsedKeyScript parse_key_script(std::string_view text) {
  ParsedKeyScript parsed;
  text = without_byte_order_mark(text);
  // Frames in order, as a recording's and most scripts' are, have their keys decoded where they
  // are kept; others are gathered by frame first, each frame's lines in file order.
  const bool in_order = frames_in_order(text);
  std::map<std::int64_t, std::string> gathered;
  std::size_t number = 0;
  std::string_view line;
  while (next_key_line(text, number, line)) {
    std::int64_t frame = 0;
    std::string_view keys;
    std::string error = split_key_line(line, frame, keys);
    if (error.empty()) {
      error = in_order ? parsed.script.keys_by_frame.add_text(frame, keys)
                       : decode_key_text(keys, gathered[frame]);
    }
    if (!error.empty()) {
      parsed.error = "line " + std::to_string(number) + ": " + error;
      return parsed;
    }
  }
  for (const auto& [frame, keys] : gathered) parsed.script.keys_by_frame.add(frame, keys);
  return parsed;
}

ParsedKeyScript load_key_script(const std::string& path) {
  const TextFile file = read_text_file(path);
  ParsedKeyScript parsed;
  if (!file.readable) {
    parsed.error = "cannot read the key file '" + path + "'";
  } else if (file.too_large) {
    parsed.error = path + ": " + larger_than_limit("the key file");
  } else {
    parsed = parse_key_script(file.text);
    if (!parsed.error.empty()) parsed.error = path + ": " + parsed.error;
  }
  return parsed;
}
