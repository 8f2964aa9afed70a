#include "app/replay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// What a bare run then does (seed 43200, to an end screen, only the end line on standard output)
// the golden replays game_over and untraced check end to end.
TEST(ReplayOptions, NoArgumentsAtAllAreARun) {
  EXPECT_EQ(parse_replay_options({}).error, "");
}

TEST(ReplayOptions, TakesEveryOptionInAnyOrder) {
  const ParsedOptions parsed = parse_replay_options(
      {"--trace", "-", "--frames", "0", "--seed", "43200.5", "--keys", "k.txt", "--screenshot",
       "s.png", "--assets", "pictures", "--frames", "5000", "--fps", "200", "--record", "r.txt"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.seed, 43200.5);
  EXPECT_EQ(parsed.options.frames, 5000);  // the last of a repeated option
  EXPECT_EQ(parsed.options.frames_per_second, 200);
  EXPECT_EQ(parsed.options.keys_file, "k.txt");
  EXPECT_EQ(parsed.options.trace_file, "-");
  EXPECT_EQ(parsed.options.screenshot_file, "s.png");
  EXPECT_EQ(parsed.options.assets_dir, "pictures");
  EXPECT_EQ(parsed.options.record_file, "r.txt");
}

TEST(ReplayOptions, ARecordingGoesWithEverythingButASeedAndAKeyScript) {
  const ParsedOptions parsed = parse_replay_options(
      {"--recording", "game.txt", "--frames", "9", "--trace", "-", "--record", "again.txt"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.recording_file, "game.txt");
  EXPECT_EQ(parsed.options.frames, 9);
}

TEST(ReplayOptions, SeedIsAnyFiniteDecimalNumber) {
  const struct {
    std::string_view text;
    double seed;
  } cases[] = {{"0", 0}, {"9", 9}, {"-3", -3}, {"86399.95", 86399.95}, {".5", 0.5}};
  for (const auto& c : cases) {
    const ParsedOptions parsed = parse_replay_options({"--seed", c.text});
    EXPECT_EQ(parsed.error, "") << c.text;
    EXPECT_EQ(parsed.options.seed, c.seed) << c.text;
  }
}

TEST(ReplayOptions, BadArgumentsAreNamed) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string error;
  } cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"trace.txt"}, "unknown option 'trace.txt'"},
      {{"--frames=5"}, "unknown option '--frames=5'"},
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
      {{"--trace", ""}, "--trace needs a non-empty value"},
      {{"--assets", ""}, "--assets needs a non-empty value"},
      {{"--recording", ""}, "--recording needs a non-empty value"},
      {{"--recording", "game.txt", "--seed", "9"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
      // Refused for being given, whatever its value: 43200 is also the default.
      {{"--seed", "43200", "--recording", "game.txt"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
      {{"--keys", "k.txt", "--recording", "game.txt"},
       "--recording carries its own seed and keys: leave out --seed and --keys"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_replay_options(c.arguments).error, c.error) << c.arguments[0];
  }
}

}  // namespace
