/*
 * Converts keys to escaped text and back. Both directions search the same kEscapes table, decoding
 * by letter and encoding by key, so a new row serves both; other bytes that would not print go
 * through \xNN.
 */
#include "app/recordings/key_text.h"

#include <algorithm>
#include <optional>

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
  // The byte is unsigned, so both halves index kHex from 0 to 15: 0xe9 gives "\xe9".
  text += kHex[byte >> 4];
  text += kHex[byte & 0xf];
}

}  // namespace

// Keys are appended as they are read, so after an error those before the bad escape are already in
// `keys`; a caller that wants all or nothing must cut it back, as KeysByFrame::add_text does.
std::string decode_key_text(std::string_view text, std::string& keys) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys += text[i];
      continue;
    }
    // Steps onto the letter after the backslash, and must find the end before text[i] is read.
    if (++i == text.size()) return "a backslash ends the line";
    const char letter = text[i];
    if (letter == 'x') {
      const std::optional<char> high =
          i + 1 < text.size() ? hex_digit_value(text[i + 1]) : std::nullopt;
      const std::optional<char> low =
          i + 2 < text.size() ? hex_digit_value(text[i + 2]) : std::nullopt;
      if (!high || !low) return "\\x needs two hex digits";
      // For \x1b the digits are 1 and 11, and 1 << 4 | 11 is 27. The two digits are then skipped,
      // and the loop steps past them.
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
    // The table is tried before the range test, so Enter becomes \r and not \x0d, and a backslash
    // or a blank, which would print, is still escaped.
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
