/*
 * Checks how the arguments of ailen-replay become an error text, a command and a set of options,
 * and what its synopsis, help and version say. An empty error means that the command line was
 * accepted, so the tests look at it before the command or the fields. Refused command lines are
 * compared by their message alone. The tests share no state and may run in any order.
 */
#include "app/options/replay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// What a bare run then does (seed 43200, to an end screen, only the end line on standard output)
// the golden replays game_over and untraced check end to end.
TEST(ReplayOptions, NoArgumentsAtAllAreARun) {
  // No option is required: an empty command line is accepted and is not answered with the help.
  EXPECT_EQ(parse_replay_options({}).error, "");
  EXPECT_EQ(parse_replay_options({}).command, ProgramCommand::run);
}

TEST(ReplayOptions, TakesEveryOptionInAnyOrder) {
  // Gives every option that takes a value except --recording, which may not stand beside --seed
  // and --keys. --frames comes twice: 0 is a valid number of frames, and the later 5000 replaces
  // it.
  const ParsedReplayOptions parsed = parse_replay_options(
      {"--trace",      "-",     "--frames",     "0",     "--seed",   "43200.5",
       "--keys",       "k.txt", "--screenshot", "s.png", "--assets", "pictures",
       "--frames",     "5000",  "--fps",        "200",   "--record", "r.txt",
       "--soundtrack", "s.wav"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command, ProgramCommand::run);
  EXPECT_EQ(parsed.options.seed, 43200.5);
  EXPECT_EQ(parsed.options.frames, 5000);  // the last of a repeated option
  EXPECT_EQ(parsed.options.frames_per_second, 200);
  EXPECT_EQ(parsed.options.keys_file, "k.txt");
  EXPECT_EQ(parsed.options.trace_file, "-");
  EXPECT_EQ(parsed.options.screenshot_file, "s.png");
  EXPECT_EQ(parsed.options.assets_dir, "pictures");
  EXPECT_EQ(parsed.options.record_file, "r.txt");
  EXPECT_EQ(parsed.options.soundtrack_file, "s.wav");
}

// --record is allowed beside --recording, so a replayed game can be recorded again; ailen's
// --watch, by contrast, excludes --record.
TEST(ReplayOptions, ARecordingGoesWithEverythingButASeedAndAKeyScript) {
  const ParsedReplayOptions parsed = parse_replay_options(
      {"--recording", "game.txt", "--frames", "9", "--trace", "-", "--record", "again.txt"});
  ASSERT_EQ(parsed.error, "");
  // recording_file is the game that is read, record_file the one that is written; the names are
  // easily confused.
  EXPECT_EQ(parsed.options.recording_file, "game.txt");
  EXPECT_EQ(parsed.options.frames, 9);
}

// A seed may be negative or begin with its decimal point. The words inf and nan and the exponent
// form 1e5 are refused in BadArgumentsAreNamed.
TEST(ReplayOptions, SeedIsAnyFiniteDecimalNumber) {
  const struct {
    std::string_view text;
    double seed;
  } cases[] = {{"0", 0}, {"9", 9}, {"-3", -3}, {"86399.95", 86399.95}, {".5", 0.5}};
  for (const auto& c : cases) {
    const ParsedReplayOptions parsed = parse_replay_options({"--seed", c.text});
    EXPECT_EQ(parsed.error, "") << c.text;
    // Exact equality is meant, even for 86399.95, which no double holds exactly: the parsed text
    // has to give the same nearest double as the literal in the row.
    EXPECT_EQ(parsed.options.seed, c.seed) << c.text;
  }
}

// As in ailen: --help wins over --version and both over a run, in any order, but a bad argument
// beside them is still refused (the next test), so a mistyped command line is never taken for
// a request for help.
TEST(ReplayOptions, HelpAndVersionWinOverRunning) {
  // The last row depends on --trace taking the next argument unseen: --help becomes the name of
  // the trace file, so the command stays a run.
  const struct {
    std::vector<std::string_view> arguments;
    ProgramCommand command;
  } cases[] = {
      {{"--help"}, ProgramCommand::show_help},
      {{"--version"}, ProgramCommand::show_version},
      {{"--version", "--help"}, ProgramCommand::show_help},
      {{"--help", "--version"}, ProgramCommand::show_help},
      {{"--help", "--help"}, ProgramCommand::show_help},
      {{"-h"}, ProgramCommand::show_help},
      {{"--frames=5", "--trace=-", "--version"}, ProgramCommand::show_version},
      {{"--frames", "5", "--trace", "-", "--version"}, ProgramCommand::show_version},
      {{"--keys", "missing.keys", "--help", "--screenshot", "s.png"}, ProgramCommand::show_help},
      {{"--recording", "game.txt", "--version"}, ProgramCommand::show_version},
      // The value of an option, not the option.
      {{"--trace", "--help"}, ProgramCommand::run},
  };
  for (const auto& c : cases) {
    const ParsedReplayOptions parsed = parse_replay_options(c.arguments);
    // The message names the last argument, so no row may be empty. A row counts only if it is also
    // free of errors, as help does not excuse a bad argument.
    EXPECT_EQ(parsed.error, "") << c.arguments.back();
    EXPECT_EQ(parsed.command, c.command) << c.arguments.back();
  }
}

// --frames is refused in three ways: without a value, with text that is not a whole number, and
// with a negative number. Twenty digits fall under the second, since they fit no integer type in
// use. --recording is refused beside --seed or --keys in either order, and --help does not lift
// that. In --seed --help the second word is the seed's value, so the complaint is about the
// number.
TEST(ReplayOptions, BadArgumentsAreNamed) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"trace.txt"}, "unknown option 'trace.txt'"},
      {{"--frames=-1"}, "--frames must not be negative, not '-1'"},
      {{"--keys=k.txt", "--recording=game.txt"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
      {{"--seed", "1", "--frames"}, "--frames needs a value"},
      {{"--frames", "-1"}, "--frames must not be negative, not '-1'"},
      {{"--frames", "1.5"}, "--frames needs a whole number, not '1.5'"},
      {{"--frames", "lots"}, "--frames needs a whole number, not 'lots'"},
      {{"--frames", "99999999999999999999"},
       "--frames needs a whole number, not '99999999999999999999'"},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 100000, not '0'"},
      {{"--fps", "1e3"}, "--fps needs a whole number from 1 to 100000, not '1e3'"},
      {{"--seed", "noon"}, "--seed needs a decimal number, not 'noon'"},
      {{"--seed", "1e5"}, "--seed needs a decimal number, not '1e5'"},
      {{"--seed", "inf"}, "--seed needs a decimal number, not 'inf'"},
      {{"--seed", "nan"}, "--seed needs a decimal number, not 'nan'"},
      {{"--seed", ""}, "--seed needs a decimal number, not ''"},
      {{"--keys", ""}, "--keys needs a file name, not ''"},
      {{"--recording", ""}, "--recording needs a file name, not ''"},
      {{"--trace", ""}, "--trace needs a file name, not ''"},
      {{"--record", ""}, "--record needs a file name, not ''"},
      {{"--screenshot", ""}, "--screenshot needs a file name, not ''"},
      {{"--soundtrack", ""}, "--soundtrack needs a file name, not ''"},
      {{"--assets", ""}, "--assets needs a folder name, not ''"},
      {{"--recording", "game.txt", "--seed", "9"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
      // Refused for being given, whatever its value: 43200 is also the default.
      {{"--seed", "43200", "--recording", "game.txt"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
      {{"--keys", "k.txt", "--recording", "game.txt"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
      // Beside --help or --version, a bad argument is still refused, wherever it stands.
      {{"--help", "--fast"}, "unknown option '--fast'"},
      {{"--fast", "--version"}, "unknown option '--fast'"},
      {{"--help=1"}, "--help takes no value, not '1'"},
      {{"--version", "--frames", "-1"}, "--frames must not be negative, not '-1'"},
      {{"--help", "--frames"}, "--frames needs a value"},
      {{"--seed", "--help"}, "--seed needs a decimal number, not '--help'"},
      {{"--help", "--recording", "game.txt", "--seed", "9"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
  };
  for (const auto& c : cases) {
    // Where a row has a good option before the bad one, as in --seed 1 --frames, the message still
    // names the bad one, while the failure text shows only the first argument.
    EXPECT_EQ(parse_replay_options(c.arguments).error, c.error) << c.arguments[0];
  }
}

TEST(ReplayOptions, HelpShowsTheSynopsisAndEveryOptionInOneColumn) {
  // The synopsis is compared whole and the help below line by line, so a new option has to be
  // added to both lists.
  EXPECT_EQ(replay_synopsis(),
            "usage: ailen-replay [--seed S] [--fps N] [--frames N] [--keys FILE] "
            "[--recording FILE] [--trace FILE] [--record FILE] [--screenshot FILE] "
            "[--soundtrack FILE] [--assets DIR] [--help] [--version]");
  const std::string help = replay_help();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // help begins with the synopsis, without looking through the rest.
  EXPECT_EQ(help.rfind(replay_synopsis() + "\n", 0), 0u);
  // The widest options, --screenshot FILE and --soundtrack FILE, set the column where every help
  // line starts.
  for (const char* line : {"\n  --seed S           seed the random numbers with S",
                           "\n  --fps N            run at N frames a second",
                           "\n  --frames N         end the run when frame N + 1 would begin",
                           "\n  --keys FILE        type the keys of the key script in FILE\n",
                           "\n  --recording FILE   replay the game recorded in FILE",
                           "\n  --trace FILE       write the game's state after every frame",
                           "\n  --record FILE      record the run in FILE\n",
                           "\n  --screenshot FILE  write the screen to FILE as a PNG",
                           "\n  --soundtrack FILE  write the run's sound to FILE as a WAV, "
                           "timed at --fps or 200 a second\n",
                           "\n  --assets DIR       load the pictures from DIR",
                           "\n  --help             show this help and end (-h too)\n",
                           "\n  --version          show the name and version and end\n"}) {
    // Each text starts with a line break, so it must be found at the start of a line with its
    // spacing intact. Those that also end with one pin the whole line; the others pin only its
    // beginning.
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
}

// The program's own name comes before the number, so this differs from ailen's version text
// although both carry the same version.
TEST(ReplayOptions, VersionIsTheProjectVersion) {
  EXPECT_EQ(replay_version(), "ailen-replay 1.0.0");
}

}  // namespace
