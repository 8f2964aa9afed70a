// The page's command line: --seed or --watch, read by ailen's own table and messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options/game_options.h"

namespace {

TEST(PageOptions, NoOptionsPlayAndWatchNamesItsRecording) {
  const ParsedGameOptions played = parse_page_options({});
  EXPECT_EQ(played.error, "");
  EXPECT_EQ(played.command, ProgramCommand::run);
  EXPECT_EQ(played.options.watch_file, "");

  // A long name, as the page may write one, whole.
  const std::string name(300, 'r');
  const ParsedGameOptions watched = parse_page_options({"--watch", name});
  EXPECT_EQ(watched.error, "");
  EXPECT_EQ(watched.command, ProgramCommand::run);
  EXPECT_EQ(watched.options.watch_file, name);

  const ParsedGameOptions seeded = parse_page_options({"--seed=9.5"});
  EXPECT_EQ(seeded.error, "");
  EXPECT_EQ(seeded.options.seed, 9.5);
  EXPECT_EQ(played.options.seed, std::nullopt);
}

// Every other option of ailen is one the page does not carry out, so it is refused as unknown,
// as any option ailen does not know is.
TEST(PageOptions, AnyOtherOptionIsRefusedAsUnknown) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--fps", "30"}, "unknown option '--fps'"},
      {{"--fps=30"}, "unknown option '--fps=30'"},
      {{"--scale", "2"}, "unknown option '--scale'"},
      {{"--unpaced"}, "unknown option '--unpaced'"},
      {{"--record", "game.txt"}, "unknown option '--record'"},
      {{"--watch", "game.txt", "--trace", "-"}, "unknown option '--trace'"},
      {{"watched.txt"}, "unknown option 'watched.txt'"},
      {{"--watch"}, "--watch needs a value"},
      {{"--watch", ""}, "--watch needs a file name, not ''"},
      // A watched recording carries its own seed, as for ailen.
      {{"--watch", "game.txt", "--seed", "9"},
       "--watch plays a recording with its own seed: leave out --seed and --record"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_page_options(c.arguments).error, c.error) << c.arguments[0];
  }
}

TEST(PageOptions, HelpAndVersionAreAnsweredAsAilenAnswersThem) {
  EXPECT_EQ(parse_page_options({"--help"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_page_options({"-h"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_page_options({"--version"}).command, ProgramCommand::show_version);
  EXPECT_EQ(page_synopsis(), "usage: ailen [--seed S] [--watch FILE] [--help] [--version]");
  EXPECT_EQ(
      page_help(),
      "usage: ailen [--seed S] [--watch FILE] [--help] [--version]\n"
      "  --seed S        seed the random numbers with S, a decimal number, instead of the clock\n"
      "  --watch FILE    watch the game recorded in FILE, at 200 frames a second unless told\n"
      "  --help          show this help and end (-h too)\n"
      "  --version       show the name and version and end\n");
}

}  // namespace
