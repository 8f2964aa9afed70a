// The option values that ailen and ailen-replay read alike.
#include "app/options/option_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

// The whole text must be digits that make a number in range, so a space on either side or a plus
// sign is refused. The row of twenty digits is too large for an int and gives no value instead of
// a wrapped one.
TEST(OptionValues, PaceIsAWholeNumberFromOneToOneHundredThousand) {
  const struct {
    std::string_view text;
    std::optional<int> pace;
  } cases[] = {
      {"1", 1},
      {"200", 200},
      {"100000", 100000},
      {"0", std::nullopt},       // zero
      {"-5", std::nullopt},      // negative
      {"100001", std::nullopt},  // out of range
      {"99999999999999999999", std::nullopt},
      {"200x", std::nullopt},  // trailing text
      {"200 ", std::nullopt},
      {" 200", std::nullopt},
      {"+200", std::nullopt},
      {"2.5", std::nullopt},  // malformed
      {"fast", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_pace(c.text), c.pace) << "'" << c.text << "'";
}

// needs quotes the refused text, so that even an empty one can be seen in the message.
TEST(OptionValues, TheRangeOfPacesIsSaidFromTheConstants) {
  EXPECT_EQ(pace_range(), "from 1 to 100000");
  EXPECT_EQ(needs("a pace", "0"), "needs a pace, not '0'");
}

}  // namespace
