// decimal_text.h: numbers in fixed decimal notation, as recordings write their seeds and the
// command lines read them, on every standard library: Emscripten's has no floating-point
// to_chars or from_chars, so there these are built on printf's and strtod's correct rounding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shortest fixed-point text that reads back as the same number ("0" for one too long to write).
std::string fixed_decimal_text(double value);

// The whole text as a number: an optional minus sign, digits and at most one point, at least one
// digit. Empty for anything else, and for a number out of a double's range.
std::optional<double> parse_fixed_decimal(std::string_view text);
