// option_values.h: the values that the command lines of ailen and ailen-replay share, read the
// same way by both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A decimal number with an optional sign and fraction, as the clock's seeds are written.
std::optional<double> parse_seed(std::string_view text);

// A whole decimal number, nothing before or after it.
std::optional<std::int64_t> parse_whole_number(std::string_view text);

// The value of --fps: a whole number from kSlowestPace to kFastestPace.
std::optional<int> parse_pace(std::string_view text);
// What is wrong with a refused --fps value.
std::string pace_problem(std::string_view text);

// 'text', as the option errors show a value.
std::string quoted(std::string_view text);
