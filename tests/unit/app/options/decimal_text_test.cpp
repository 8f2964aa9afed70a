// Seeds written and read back: the shortest fixed-point text, and exactly the same number.
#include "app/options/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(DecimalText, WritesTheShortestFixedTextThatReadsBackTheSame) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {43200, "43200"},
      {43200.0546875, "43200.0546875"},
      {0.1, "0.1"},
      {-3.5, "-3.5"},
      {0, "0"},
      // A clock's seed: the seconds of the day as a float.
      {static_cast<double>(51234.56640625f), "51234.56640625"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fixed_decimal_text(c.value), c.text);
    EXPECT_EQ(parse_fixed_decimal(c.text), c.value);
  }
}

TEST(DecimalText, ReadsOnlyAWholeFixedPointText) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"9", 9.0},
      {"-0.25", -0.25},
      {".5", 0.5},
      {"5.", 5.0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_fixed_decimal(c.text), c.value);
  }
}

}  // namespace
