// The command line of ailen.
#include "app/options/game_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(GameOptions, WithoutOptionsTheGameIsUnpacedAndSeededFromTheClock) {
  const ParsedGameOptions parsed = parse_game_options({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command, ProgramCommand::run);
  EXPECT_FALSE(parsed.options.frames_per_second);
  EXPECT_EQ(starting_pace(parsed.options), kUnpaced);
  EXPECT_FALSE(parsed.options.seed);
  EXPECT_FALSE(parsed.options.low_latency);
}

TEST(GameOptions, LowLatencyGoesWithEveryOtherOption) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--low-latency"},
      {"--fps", "200", "--low-latency", "--seed", "9"},
      {"--low-latency", "--watch", "game.txt", "--low-latency"},
  };
  for (const auto& arguments : cases) {
    const ParsedGameOptions parsed = parse_game_options(arguments);
    EXPECT_EQ(parsed.error, "") << arguments.size();
    EXPECT_TRUE(parsed.options.low_latency) << arguments.size();
  }
}

TEST(GameOptions, OptionsAreTakenInAnyOrderAndTheLastPaceCounts) {
  const struct {
    std::vector<std::string_view> arguments;
    int pace;
    std::optional<double> seed;
  } cases[] = {
      {{"--fps", "200"}, 200, std::nullopt},
      {{"--unpaced"}, kUnpaced, std::nullopt},
      {{"--fps", "200", "--unpaced"}, kUnpaced, std::nullopt},
      {{"--unpaced", "--fps", "30"}, 30, std::nullopt},
      {{"--seed", "9", "--fps", "1"}, 1, 9.0},
      {{"--seed", "43200.5", "--seed", "-3"}, kUnpaced, -3.0},
  };
  for (const auto& c : cases) {
    const ParsedGameOptions parsed = parse_game_options(c.arguments);
    EXPECT_EQ(parsed.error, "") << c.arguments[0];
    EXPECT_EQ(parsed.command, ProgramCommand::run);
    EXPECT_EQ(starting_pace(parsed.options), c.pace) << c.arguments[0];
    EXPECT_EQ(parsed.options.seed, c.seed) << c.arguments[0];
  }
}

TEST(GameOptions, RecordTraceAndWatchNameTheirFiles) {
  const ParsedGameOptions recorded =
      parse_game_options({"--record", "game.txt", "--trace", "-", "--fps", "60", "--seed", "9"});
  ASSERT_EQ(recorded.error, "");
  EXPECT_EQ(recorded.options.record_file, "game.txt");
  EXPECT_EQ(recorded.options.trace_file, "-");
  EXPECT_EQ(recorded.options.watch_file, "");
  EXPECT_EQ(starting_pace(recorded.options), 60);

  const ParsedGameOptions watched = parse_game_options({"--watch", "game.txt", "--trace", "t.csv"});
  ASSERT_EQ(watched.error, "");
  EXPECT_EQ(watched.options.watch_file, "game.txt");
  EXPECT_EQ(watched.options.trace_file, "t.csv");
}

TEST(GameOptions, AWatchedRecordingGoesAt200FramesASecondUnlessTold) {
  const struct {
    std::vector<std::string_view> arguments;
    int pace;
  } cases[] = {
      {{}, kUnpaced},
      {{"--record", "game.txt"}, kUnpaced},
      {{"--watch", "game.txt"}, 200},
      {{"--watch", "game.txt", "--fps", "30"}, 30},
      {{"--unpaced", "--watch", "game.txt"}, kUnpaced},
  };
  for (const auto& c : cases) {
    const ParsedGameOptions parsed = parse_game_options(c.arguments);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(starting_pace(parsed.options), c.pace) << c.arguments.size();
  }
}

TEST(GameOptions, HelpAndVersionWinOverPlaying) {
  EXPECT_EQ(parse_game_options({"--help"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_game_options({"--fps", "200", "--version"}).command,
            ProgramCommand::show_version);
  EXPECT_EQ(parse_game_options({"--version", "--help"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_game_options({"--help", "--version"}).command, ProgramCommand::show_help);
}

TEST(GameOptions, BadArgumentsAreNamed) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"200"}, "unknown option '200'"},
      {{"--fps=200"}, "unknown option '--fps=200'"},
      {{"-display", ":1"}, "unknown option '-display'"},
      {{"--fps"}, "--fps needs a value"},
      {{"--unpaced", "--seed"}, "--seed needs a value"},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 100000, not '0'"},
      {{"--fps", "-5"}, "--fps needs a whole number from 1 to 100000, not '-5'"},
      {{"--fps", "100001"}, "--fps needs a whole number from 1 to 100000, not '100001'"},
      {{"--fps", "60fps"}, "--fps needs a whole number from 1 to 100000, not '60fps'"},
      {{"--fps", "fast"}, "--fps needs a whole number from 1 to 100000, not 'fast'"},
      {{"--seed", "noon"}, "--seed needs a decimal number, not 'noon'"},
      {{"--help", "--fast"}, "unknown option '--fast'"},
      {{"--unpaced", "yes"}, "unknown option 'yes'"},
      {{"--low-latency", "on"}, "unknown option 'on'"},
      {{"--record"}, "--record needs a value"},
      {{"--record", ""}, "--record needs a file name, not ''"},
      {{"--trace", ""}, "--trace needs a file name, not ''"},
      {{"--watch", ""}, "--watch needs a file name, not ''"},
      {{"--watch", "game.txt", "--seed", "9"},
       "--watch plays a recording with its own seed: leave out --seed and --record"},
      {{"--record", "again.txt", "--watch", "game.txt"},
       "--watch plays a recording with its own seed: leave out --seed and --record"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_game_options(c.arguments).error, c.error) << c.arguments[0];
  }
}

// Whole, as ailen has always printed it: its ranges and paces come from their constants.
TEST(GameOptions, HelpShowsTheSynopsisAndEveryOption) {
  EXPECT_EQ(game_synopsis(),
            "usage: ailen [--fps N] [--unpaced] [--seed S] [--record FILE] [--trace FILE] "
            "[--watch FILE] [--low-latency] [--help] [--version]");
  EXPECT_EQ(
      game_help(),
      game_synopsis() +
          "\n"
          "  --fps N         play at N frames a second, a whole number from 1 to 100000\n"
          "  --unpaced       play as fast as the machine allows (the default)\n"
          "  --seed S        seed the random numbers with S, a decimal number, instead of the "
          "clock\n"
          "  --record FILE   record the game in FILE, to watch or replay it later\n"
          "  --trace FILE    write the game's state after every frame to FILE (-: standard "
          "output)\n"
          "  --watch FILE    watch the game recorded in FILE, at 200 frames a second unless told\n"
          "  --low-latency   show each picture as soon as it is drawn, for a quicker response\n"
          "  --help          show this help and end\n"
          "  --version       show the name and version and end\n"
          "While playing, Ctrl+F11 slows the game down and Ctrl+F12 speeds it up.\n");
}

TEST(GameOptions, VersionIsTheProjectVersion) {
  EXPECT_EQ(game_version(), "ailen 1.0.0");
}

}  // namespace
