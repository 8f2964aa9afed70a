// The options that ailen and ailen-replay both have (option_rules.h) are read, refused and
// described alike.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/options/game_options.h"
#include "app/options/replay_options.h"

namespace {

// One expected text serves both parsers, so a message changed for one program alone fails here. A
// row must therefore use options that both programs have, or that neither knows, such as --bogus.
TEST(OptionRules, BothProgramsRefuseABadValueWithTheSameText) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 100000, not '0'"},
      {{"--fps", "100001"}, "--fps needs a whole number from 1 to 100000, not '100001'"},
      {{"--fps"}, "--fps needs a value"},
      {{"--seed", "noon"}, "--seed needs a decimal number, not 'noon'"},
      {{"--seed", "inf"}, "--seed needs a decimal number, not 'inf'"},
      {{"--trace", ""}, "--trace needs a file name, not ''"},
      {{"--record", ""}, "--record needs a file name, not ''"},
      {{"--bogus"}, "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(parse_game_options(c.arguments).error, c.error);
    EXPECT_EQ(parse_replay_options(c.arguments).error, c.error);
  }
}

// 100000 is the highest pace accepted. The values -0.5 and - begin like options but are taken by
// the option before them.
TEST(OptionRules, BothProgramsTakeTheSameValues) {
  const std::vector<std::string_view> arguments = {"--fps",   "100000", "--seed",   "-0.5",
                                                   "--trace", "-",      "--record", "r.txt"};
  const ParsedGameOptions game = parse_game_options(arguments);
  const ParsedReplayOptions replay = parse_replay_options(arguments);
  ASSERT_EQ(game.error, "");
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(game.options.frames_per_second, 100000);
  EXPECT_EQ(replay.options.frames_per_second, 100000);
  EXPECT_EQ(game.options.seed, -0.5);
  EXPECT_EQ(replay.options.seed, -0.5);
  EXPECT_EQ(game.options.trace_file, "-");
  EXPECT_EQ(replay.options.trace_file, "-");
  EXPECT_EQ(game.options.record_file, "r.txt");
  EXPECT_EQ(replay.options.record_file, "r.txt");
}

// The help of `option` in a program's help: its line after the option's column.
std::string help_of_option(const std::string& help, std::string_view option) {
  // The line break and the two spaces tie the match to the option's own line; in the synopsis the
  // option follows a '[' instead. An option that is not found gives "", which fails the
  // comparison.
  const std::size_t start = help.find("\n  " + std::string(option) + " ");
  if (start == std::string::npos) return "";
  // The match begins at a line break, so the search for the closing one starts a character later;
  // from start itself it would find the same one again.
  const std::size_t end = help.find('\n', start + 1);
  // The option and its value, then at least two spaces up to the column.
  const std::size_t column = help.find_first_not_of(' ', help.find("  ", start + 3));
  return help.substr(column, end - column);
}

// The two helps start their descriptions in different columns, 18 and 21, so only the text after
// the column can be compared.
TEST(OptionRules, TheTraceIsDescribedAlike) {
  const std::string line = "write the game's state after every frame to FILE (-: standard output)";
  EXPECT_EQ(help_of_option(game_help(), "--trace"), line);
  EXPECT_EQ(help_of_option(replay_help(), "--trace"), line);
}

}  // namespace
