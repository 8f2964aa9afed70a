/*
 * Converts doubles to and from fixed notation, with to_chars and from_chars where the library
 * announces them and with printf and strtod elsewhere. The two branches define the same pair of
 * functions, so a change in one needs its match in the other.
 */
#include "app/options/decimal_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

// Enough for the shortest text of a finite double: the largest has 309 digits before the point,
// and the smallest, 5e-324, has 324 after it.
constexpr std::size_t kLongestText = 512;

}  // namespace

#if defined(__cpp_lib_to_chars)

std::string fixed_decimal_text(double value) {
  char text[kLongestText];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc{} ? std::string(text, end) : std::string("0");
}

std::optional<double> parse_fixed_decimal(std::string_view text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // Parsing stops at the first character that does not fit, so `12x` yields 12 without an error;
  // the end must be compared too.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

#else

std::string fixed_decimal_text(double value) {
  // printf rounds correctly, so the fewest decimals that read back are the shortest text.
  char text[kLongestText];
  // For 0.25 this tries `0` and `0.2`, which read back as other numbers, and returns `0.25`.
  for (int decimals = 0; decimals < static_cast<int>(kLongestText); ++decimals) {
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) break;
    if (std::strtod(text, nullptr) == value) return text;
  }
  return "0";
}

std::optional<double> parse_fixed_decimal(std::string_view text) {
  bool digit = false;
  bool point = false;
  // strtod alone would also take leading spaces, exponents and hexadecimal, so the characters are
  // checked first.
  for (std::size_t i = text.substr(0, 1) == "-" ? 1 : 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  // strtod needs a terminating zero, which a view does not promise.
  const std::string copy(text);
  // strtod leaves errno alone on success, so an old ERANGE would look like a failure of this call.
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

#endif
