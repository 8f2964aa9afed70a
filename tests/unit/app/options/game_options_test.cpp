// The command line of ailen.
#include "app/options/game_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// With no arguments the pace and the seed stay unset instead of being filled with defaults, and
// starting_pace turns the missing pace into kUnpaced. The error text is empty when the command
// line was accepted.
TEST(GameOptions, WithoutOptionsTheGameIsUnpacedAndSeededFromTheClock) {
  const ParsedGameOptions parsed = parse_game_options({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command, ProgramCommand::run);
  // Left unset, because a command line that names no pace must stay distinct from one that says
  // --unpaced: beside --watch the first plays at 200 and the second at kUnpaced.
  EXPECT_FALSE(parsed.options.frames_per_second);
  EXPECT_EQ(starting_pace(parsed.options), kUnpaced);
  // The seed is an optional, so this asks whether one was given, not whether it is zero; --seed 0
  // would hold a value.
  EXPECT_FALSE(parsed.options.seed);
  EXPECT_FALSE(parsed.options.low_latency);
}

// --low-latency takes no value, so in the second row the --seed after it is read as the next
// option. Giving it twice, as in the third row, does no harm.
TEST(GameOptions, LowLatencyGoesWithEveryOtherOption) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--low-latency"},
      {"--fps", "200", "--low-latency", "--seed", "9"},
      {"--low-latency", "--watch", "game.txt", "--low-latency"},
  };
  for (const auto& arguments : cases) {
    const ParsedGameOptions parsed = parse_game_options(arguments);
    // The count is enough to tell the rows apart in a failure: they have 1, 5 and 4 arguments.
    EXPECT_EQ(parsed.error, "") << arguments.size();
    EXPECT_TRUE(parsed.options.low_latency) << arguments.size();
  }
}

// --fps and --unpaced settle the same thing, so the later one replaces the earlier: --fps 200
// --unpaced ends at kUnpaced, --unpaced --fps 30 at 30. A repeated --seed works alike, -3
// replacing 43200.5, and the leading minus does not make -3 an option.
TEST(GameOptions, OptionsAreTakenInAnyOrderAndTheLastPaceCounts) {
  const struct {
    std::vector<std::string_view> arguments;
    int pace;
    // nullopt marks a row without --seed. An empty optional equals only another empty one, so a
    // seed that appeared from nowhere would fail the comparison.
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
    // The message reads arguments[0], so every row here must have at least one argument. Tests
    // with an empty row print the number of arguments instead.
    EXPECT_EQ(parsed.error, "") << c.arguments[0];
    EXPECT_EQ(parsed.command, ProgramCommand::run);
    EXPECT_EQ(starting_pace(parsed.options), c.pace) << c.arguments[0];
    EXPECT_EQ(parsed.options.seed, c.seed) << c.arguments[0];
  }
}

// The names are kept as typed, "-" included, which the help gives as standard output for --trace.
// The second command line shows that --trace may stand beside --watch, though --record and --seed
// may not.
TEST(GameOptions, RecordTraceAndWatchNameTheirFiles) {
  const ParsedGameOptions recorded =
      parse_game_options({"--record", "game.txt", "--trace", "-", "--fps", "60", "--seed", "9"});
  // An ASSERT, so that a refused command line ends the test here and the fields of a failed parse
  // are not reported as further failures.
  ASSERT_EQ(recorded.error, "");
  EXPECT_EQ(recorded.options.record_file, "game.txt");
  EXPECT_EQ(recorded.options.trace_file, "-");
  // An empty name means that the option was not given. An empty name typed by the user is
  // therefore refused (BadArgumentsAreNamed), as it could not be told from no option at all.
  EXPECT_EQ(recorded.options.watch_file, "");
  EXPECT_EQ(starting_pace(recorded.options), 60);

  const ParsedGameOptions watched = parse_game_options({"--watch", "game.txt", "--trace", "t.csv"});
  ASSERT_EQ(watched.error, "");
  EXPECT_EQ(watched.options.watch_file, "game.txt");
  EXPECT_EQ(watched.options.trace_file, "t.csv");
}

// The starting pace depends on two things: a pace that was asked for wins, and without one --watch
// gives 200 and anything else kUnpaced. Order does not matter, so --unpaced before --watch still
// holds, and --record alone leaves the pace as it was.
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

// One flag holds the choice, so --controls typed is more than a repeat of the default: after
// --controls arcade it sets the flag back to false. Other options in between, such as --fps 60 in
// the last row, change nothing.
TEST(GameOptions, ControlsAreTypedUnlessArcadeIsAskedForAndTheLastCounts) {
  const struct {
    std::vector<std::string_view> arguments;
    bool arcade;
  } cases[] = {
      {{}, false},
      {{"--controls", "typed"}, false},
      {{"--controls", "arcade"}, true},
      {{"--controls", "arcade", "--controls", "typed"}, false},
      {{"--controls", "typed", "--fps", "60", "--controls", "arcade"}, true},
  };
  for (const auto& c : cases) {
    const ParsedGameOptions parsed = parse_game_options(c.arguments);
    // ASSERT in a loop ends the whole test at the first refused row, so later rows go unchecked
    // until that one is mended.
    ASSERT_EQ(parsed.error, "") << c.arguments.size();
    EXPECT_EQ(parsed.options.arcade_controls, c.arcade) << c.arguments.size();
  }
}

// --name=value is --name value, the value being all after the first '='.
TEST(GameOptions, AValueMayFollowItsOptionAfterAnEqualsSign) {
  // The cut at the first '=' leaves a=b.txt whole as the name to record to, and -3.5 keeps its
  // sign. Both ways of writing a value may be mixed and still count as the same option: --trace
  // t.csv followed by --trace=- ends as "-".
  const ParsedGameOptions parsed = parse_game_options(
      {"--fps=200", "--seed=-3.5", "--record=a=b.txt", "--trace", "t.csv", "--trace=-"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(starting_pace(parsed.options), 200);
  EXPECT_EQ(parsed.options.seed, -3.5);
  EXPECT_EQ(parsed.options.record_file, "a=b.txt");
  EXPECT_EQ(parsed.options.trace_file, "-");
  // A value that only looks like an option is still the value before it.
  EXPECT_EQ(parse_game_options({"--record", "--fps=5"}).options.record_file, "--fps=5");
}

// The first member of WindowScale is true for auto alone, and the number beside it is then 1. A
// number given after auto clears the flag again: --scale auto --scale 2 ends as {false, 2}, not
// {true, 2}. The rows take both ends of the range, 1 and 8; 0 and 9 are refused in
// BadArgumentsAreNamed.
TEST(GameOptions, ScaleIsAWholeNumberUpTo8OrAutoAndOneToOneWithout) {
  const struct {
    std::vector<std::string_view> arguments;
    WindowScale scale;
  } cases[] = {
      {{}, {false, 1}},
      {{"--scale", "3"}, {false, 3}},
      {{"--scale=8"}, {false, 8}},
      {{"--scale", "1"}, {false, 1}},
      {{"--scale", "auto"}, {true, 1}},
      {{"--scale", "auto", "--scale", "2"}, {false, 2}},
  };
  for (const auto& c : cases) {
    const ParsedGameOptions parsed = parse_game_options(c.arguments);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.window_scale, c.scale) << c.arguments.size();
  }
}

// Here the last option does not count, unlike with paces and seeds: help beats version in either
// order, and both beat options for playing, such as --fps 200.
TEST(GameOptions, HelpAndVersionWinOverPlaying) {
  EXPECT_EQ(parse_game_options({"--help"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_game_options({"-h"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_game_options({"--version", "-h"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_game_options({"--fps", "200", "--version"}).command,
            ProgramCommand::show_version);
  EXPECT_EQ(parse_game_options({"--version", "--help"}).command, ProgramCommand::show_help);
  EXPECT_EQ(parse_game_options({"--help", "--version"}).command, ProgramCommand::show_help);
}

// Each row compares the whole message. An unknown option is quoted with all of its argument
// ('--fast=1'), a known one with a bad value quotes the value alone ('fast'). An option at the end
// of the line "needs a value", whereas --fps= has one, the empty text, and is refused for that.
// Since --unpaced and --low-latency consume nothing, a word after them is read as an option of its
// own and is unknown.
TEST(GameOptions, BadArgumentsAreNamed) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"200"}, "unknown option '200'"},
      {{"--fps=fast"}, "--fps needs a whole number from 1 to 100000, not 'fast'"},
      {{"--fps="}, "--fps needs a whole number from 1 to 100000, not ''"},
      {{"--record="}, "--record needs a file name, not ''"},
      {{"--unpaced=yes"}, "--unpaced takes no value, not 'yes'"},
      {{"--unpaced="}, "--unpaced takes no value, not ''"},
      {{"--help=all"}, "--help takes no value, not 'all'"},
      {{"--version=1"}, "--version takes no value, not '1'"},
      {{"--fast=1"}, "unknown option '--fast=1'"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 8 or auto, not '0'"},
      {{"--scale", "9"}, "--scale needs a whole number from 1 to 8 or auto, not '9'"},
      {{"--scale", "2.5"}, "--scale needs a whole number from 1 to 8 or auto, not '2.5'"},
      {{"--scale", "Auto"}, "--scale needs a whole number from 1 to 8 or auto, not 'Auto'"},
      {{"--scale="}, "--scale needs a whole number from 1 to 8 or auto, not ''"},
      {{"--scale"}, "--scale needs a value"},
      {{"-h=1"}, "unknown option '-h=1'"},
      {{"--=200"}, "unknown option '--=200'"},
      {{"--watch=game.txt", "--seed=9"},
       "--watch plays a recording with its own seed: leave out --seed and --record"},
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
      {{"--controls"}, "--controls needs a value"},
      {{"--controls", "Arcade"}, "--controls needs typed or arcade, not 'Arcade'"},
      {{"--controls", ""}, "--controls needs typed or arcade, not ''"},
      {{"--watch", "game.txt", "--seed", "9"},
       "--watch plays a recording with its own seed: leave out --seed and --record"},
      {{"--record", "again.txt", "--watch", "game.txt"},
       "--watch plays a recording with its own seed: leave out --seed and --record"},
  };
  for (const auto& c : cases) {
    // Only the error is compared, since the rest of a refused command line has no promised content
    // here.
    EXPECT_EQ(parse_game_options(c.arguments).error, c.error) << c.arguments[0];
  }
}

// Whole: its ranges and paces come from their constants, its keys from the controls and the
// platform's command keys.
TEST(GameOptions, HelpShowsTheSynopsisAndEveryOption) {
  // Written out in full, so an option added, renamed or moved in the table fails here until this
  // text follows.
  EXPECT_EQ(game_synopsis(),
            "usage: ailen [--fps N] [--unpaced] [--seed S] [--record FILE] [--trace FILE] "
            "[--watch FILE] [--controls SET] [--scale N|auto] [--low-latency] [--sound] [--help] "
            "[--version]");
  // The descriptions start in column 18, counted from 0: two spaces, the 14 characters of the
  // widest options (--controls SET and --scale N|auto) and two more spaces. The keys keep to the
  // same column. A wider option would move every line of this text.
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
          "  --watch FILE    watch the game recorded in FILE, at 200 frames a second unless "
          "told\n"
          "  --controls SET  arcade (held keys repeat steadily, known by their place) or typed "
          "(the "
          "default)\n"
          "  --scale N|auto  open the window at N times the picture's size, 1 to 8, or auto: "
          "the "
          "largest within 80 % of the screen\n"
          "  --low-latency   show each picture as soon as it is drawn, for a quicker response\n"
          "  --sound         play the game's sounds (F9 turns them off and on)\n"
          "  --help          show this help and end (-h too)\n"
          "  --version       show the name and version and end\n"
          "Keys:\n"
          "  w               up\n"
          "  x               down\n"
          "  a               left\n"
          "  d               right\n"
          "  s               fire\n"
          "  Pause           hold the game until the next key\n"
          "  Ctrl+F11        slow the game down\n"
          "  Ctrl+F12        speed the game up\n"
          "  F9              turn the sound off and on (with --sound)\n"
          "  Alt+Enter       full screen, in four placements, then the window again\n"
          "  Alt+F4          end the game, as closing the window does\n"
          "  Ctrl+Break      end the game, as closing the window does\n"
          "The launchers start ailen --fps 200 --controls arcade --scale auto --low-latency "
          "--sound;\n"
          "without options it is the game as it always was.\n");
}

// The number is spelled out, so a new project version must be written here and in the test of
// replay_version as well.
TEST(GameOptions, VersionIsTheProjectVersion) {
  EXPECT_EQ(game_version(), "ailen 1.0.0");
}

}  // namespace
