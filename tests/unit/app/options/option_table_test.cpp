// What the option tables share: options that exclude others.
#include "app/options/option_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An exclusion is broken when its option and at least one of the others are given; --two, --four
// and --five together break none. The message lists all the others, not just those given: --three
// with --six still names --four and --five. The array's order decides which broken exclusion is
// reported.
TEST(OptionTable, AnExclusionNamesTheOptionWhyAndEveryOther) {
  const std::array<Exclusion, 2> exclusions{{
      {"--one", "goes alone", {"--two"}},
      {"--three", "has its own", {"--four", "--five", "--six"}},
  }};
  const struct {
    std::vector<std::string_view> given;
    std::string problem;
  } cases[] = {
      {{}, ""},
      {{"--one"}, ""},
      {{"--two", "--four", "--five"}, ""},
      {{"--two", "--one"}, "--one goes alone: leave out --two"},
      {{"--three", "--six"}, "--three has its own: leave out --four, --five and --six"},
      // The first exclusion broken is said.
      {{"--three", "--four", "--one", "--two"}, "--one goes alone: leave out --two"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(excluded_together(exclusions, c.given), c.problem) << c.problem;
  }
}

}  // namespace
