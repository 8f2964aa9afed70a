/*
 * Reads option values from text, giving nullopt for a refused one, and words the messages about
 * them.
 */
#include "app/options/option_values.h"

#include <charconv>
#include <cmath>

#include "app/options/decimal_text.h"
#include "platform/timing/frame_pace.h"

std::optional<double> parse_seed(std::string_view text) {
  const std::optional<double> value = parse_fixed_decimal(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parse_whole_number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is checked too: "12x" yields
  // 12 but is refused. An empty text or a number too large for 64 bits sets the error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> parse_pace(std::string_view text) {
  const std::optional<std::int64_t> value = parse_whole_number(text);
  // The range is checked before the cast, so a huge number is refused instead of being narrowed to
  // some other pace.
  if (!value || *value < kSlowestPace || *value > kFastestPace) return std::nullopt;
  return static_cast<int>(*value);
}

std::string pace_range() {
  return "from " + std::to_string(kSlowestPace) + " to " + std::to_string(kFastestPace);
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string needs(std::string_view wanted, std::string_view value) {
  return "needs " + std::string(wanted) + ", not " + quoted(value);
}
