// The page's command line: --watch alone, read by ailen's own table and messages.
#include <gtest/gtest.h>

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
      {{"--unpaced"}, "unknown option '--unpaced'"},
      {{"--seed", "9"}, "unknown option '--seed'"},
      {{"--record", "game.txt"}, "unknown option '--record'"},
      {{"--watch", "game.txt", "--trace", "-"}, "unknown option '--trace'"},
      {{"watched.txt"}, "unknown option 'watched.txt'"},
      {{"--watch"}, "--watch needs a value"},
      {{"--watch", ""}, "--watch needs a file name, not ''"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_page_options(c.arguments).error, c.error) << c.arguments[0];
  }
}

TEST(PageOptions, HelpAndVersionAreAnsweredAsAilenAnswersThem) {
  EXPECT_EQ(parse_page_options({"--help"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_page_options({"--version"}).command, ProgramCommand::show_version);
  EXPECT_EQ(page_synopsis(), "usage: ailen [--watch FILE] [--help] [--version]");
  EXPECT_EQ(
      page_help(),
      "usage: ailen [--watch FILE] [--help] [--version]\n"
      "  --watch FILE    watch the game recorded in FILE, at 200 frames a second unless told\n"
      "  --help          show this help and end\n"
      "  --version       show the name and version and end\n");
}

}  // namespace
