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
// "from 1 to 100000": the paces parse_pace takes, as the help and the errors say them.
std::string pace_range();

// 'text', as the option errors show a value.
std::string quoted(std::string_view text);
// "needs WANTED, not 'VALUE'": what is wrong with a refused value, said after its option's name.
std::string needs(std::string_view wanted, std::string_view value);
