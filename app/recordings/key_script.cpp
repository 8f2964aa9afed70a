#include "app/recordings/key_script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/recordings/text_file.h"

namespace {

std::optional<char> hex_digit_value(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<char>(digit - '0');
  if (digit >= 'a' && digit <= 'f') return static_cast<char>(digit - 'a' + 10);
  if (digit >= 'A' && digit <= 'F') return static_cast<char>(digit - 'A' + 10);
  return std::nullopt;
}

// The escapes that stand for one fixed character; \xNN is the other kind.
constexpr struct {
  char letter;
  char key;
} kEscapes[] = {{'r', '\r'}, {'b', '\b'}, {'t', '\t'}, {'s', ' '}, {'\\', '\\'}};

// "\xNN", the escape of a byte that has no letter of its own.
void append_hex_escape(std::string& text, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  text += "\\x";
  text += kHex[byte >> 4];
  text += kHex[byte & 0xf];
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string decode_key_text(std::string_view text, std::string& keys) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys += text[i];
      continue;
    }
    if (++i == text.size()) return "a backslash ends the line";
    const char letter = text[i];
    if (letter == 'x') {
      const std::optional<char> high =
          i + 1 < text.size() ? hex_digit_value(text[i + 1]) : std::nullopt;
      const std::optional<char> low =
          i + 2 < text.size() ? hex_digit_value(text[i + 2]) : std::nullopt;
      if (!high || !low) return "\\x needs two hex digits";
      keys += static_cast<char>(*high << 4 | *low);
      i += 2;
      continue;
    }
    const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [letter](const auto& e) { return e.letter == letter; });
    if (escape == std::end(kEscapes)) {
      // A message shows a byte that would not print (a NUL, a blank, a byte of no character) as
      // its escape.
      std::string error = "unknown escape \\";
      const auto byte = static_cast<unsigned char>(letter);
      if (byte > 0x20 && byte < 0x7f) {
        error += letter;
      } else {
        append_hex_escape(error, byte);
      }
      return error;
    }
    keys += escape->key;
  }
  return {};
}

std::string encode_key_text(std::string_view keys) {
  std::string text;
  for (const char key : keys) {
    const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [key](const auto& e) { return e.key == key; });
    const auto byte = static_cast<unsigned char>(key);
    if (escape != std::end(kEscapes)) {
      text += '\\';
      text += escape->letter;
    } else if (byte < 0x20 || byte >= 0x7f) {
      append_hex_escape(text, byte);
    } else {
      text += key;
    }
  }
  return text;
}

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

ParsedKeyScript parse_key_script(std::string_view text) {
  ParsedKeyScript parsed;
  text = without_byte_order_mark(text);
  // As wide as the text's size: a line counter never overflows, however many lines there are.
  std::size_t line_number = 0;
  while (!text.empty()) {
    const std::size_t line_end = text.find('\n');
    std::string_view line = text.substr(0, line_end);
    text = line_end == std::string_view::npos ? std::string_view{} : text.substr(line_end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_blank(line) || line.front() == '#') continue;
    std::int64_t frame = 0;
    std::string_view keys;
    std::string error = split_key_line(line, frame, keys);
    if (error.empty()) error = decode_key_text(keys, parsed.script.keys_by_frame[frame]);
    if (!error.empty()) {
      parsed.error = "line " + std::to_string(line_number) + ": " + error;
      return parsed;
    }
  }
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
