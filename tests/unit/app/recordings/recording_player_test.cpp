#include "app/recordings/recording_player.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Thrown by the stop, so that a test gets its thread back where the replay would end.
struct Stopped {};

// The recording must outlive its player.
RecordingPlayer player_of(const Recording& recording) {
  return RecordingPlayer(recording, [] { throw Stopped{}; });
}

std::string keys_of_frame(RecordingPlayer& player) {
  std::string keys;
  KeyPress press;
  while (player.take_key(press)) {
    EXPECT_EQ(press.scan_code, 0);
    keys += static_cast<char>(press.character);
  }
  return keys;
}

// A game of two frames: the first prompt, keys in frame 1 only, one error answered Yes in frame
// 2, and the game-over prompt.
Recording short_game() {
  Recording recording;
  recording.seed = 9;
  recording.prompt_keys = {{0, "ok\r"}, {2, "bye\r"}};
  recording.frame_keys = {{1, "xxs"}};
  recording.answers = {true};
  recording.end = RunEnd::game_over;
  recording.tally = {2, 1, 1};
  return recording;
}

TEST(RecordingPlayer, HandsOverEachPromptsAndFramesKeysAndTheAnswers) {
  const Recording recording = short_game();
  RecordingPlayer player = player_of(recording);
  player.level_started();
  KeyPress press;
  for (const char key : std::string("ok\r")) {
    ASSERT_TRUE(player.take_key(press));
    EXPECT_EQ(press.character, key);
  }
  player.frame_begins();
  EXPECT_EQ(keys_of_frame(player), "xxs");
  EXPECT_EQ(keys_of_frame(player), "");  // the rest of the frame's polls find nothing
  player.frame_ended();
  player.frame_begins();
  player.error_raised();
  EXPECT_TRUE(player.answer());
  EXPECT_EQ(keys_of_frame(player), "");
  player.frame_ended();
  std::string typed;
  for (int i = 0; i < 4 && player.take_key(press); ++i) typed += static_cast<char>(press.character);
  EXPECT_EQ(typed, "bye\r");
}

// Where a closed recording stops: at the first point where the replay has done all that the
// recorded game did.
TEST(RecordingPlayer, AClosedRecordingStopsWhereItsGameWasClosed) {
  struct Case {
    const char* where;
    RunTally tally;
    KeysByFrame prompts;
    std::vector<bool> answers;
    int steps_before_stop;  // of the run below
  };
  // The run: level start, prompt 0 (Enter), frame 1 (begins, ends), frame 2 (begins, an error
  // and its answer, a second error and its answer, ends), frame 3 begins.
  const Case cases[] = {
      {"in start-up", {0, 0, 0}, {}, {}, 0},
      {"at the first prompt, nothing typed", {0, 0, 1}, {}, {}, 1},
      {"between the prompt and frame 1", {0, 0, 1}, {{0, "\r"}}, {}, 2},
      {"in frame 2, no error yet", {1, 0, 1}, {{0, "\r"}}, {}, 4},
      {"in the first error's dialog", {1, 1, 1}, {{0, "\r"}}, {}, 6},
      {"in frame 2 after the first answer", {1, 1, 1}, {{0, "\r"}}, {true}, 7},
      {"in frame 2 after both answers", {1, 2, 1}, {{0, "\r"}}, {true, true}, 9},
      {"after frame 2", {2, 2, 1}, {{0, "\r"}}, {true, true}, 10},
  };
  for (const Case& c : cases) {
    Recording recording;
    recording.prompt_keys = c.prompts;
    recording.answers = c.answers;
    recording.tally = c.tally;
    RecordingPlayer player = player_of(recording);
    int steps = 0;
    KeyPress press;
    try {
      player.level_started();
      ++steps;
      ASSERT_TRUE(player.take_key(press));
      ++steps;
      EXPECT_EQ(press.character, '\r');
      player.frame_begins();
      ++steps;
      player.frame_ended();
      ++steps;
      player.frame_begins();
      ++steps;
      for (int error = 0; error < 2; ++error) {
        player.error_raised();
        ++steps;
        player.answer();
        ++steps;
      }
      player.frame_ended();
      ++steps;
      player.frame_begins();
      ++steps;
    } catch (const Stopped&) {
    }
    EXPECT_EQ(steps, c.steps_before_stop) << c.where;
  }
}

TEST(RecordingPlayer, APromptCutShortStopsWhenItsKeysRunOut) {
  Recording recording;
  recording.prompt_keys = {{0, "Hi"}};
  recording.tally = {0, 0, 1};
  RecordingPlayer player = player_of(recording);
  player.level_started();
  KeyPress press;
  ASSERT_TRUE(player.take_key(press));
  ASSERT_TRUE(player.take_key(press));
  EXPECT_EQ(press.character, 'i');
  EXPECT_THROW(player.take_key(press), Stopped);
}

TEST(RecordingPlayer, WatchingHoldsBackTheInputThatEndedTheGame) {
  Recording game_over = short_game();
  const Recording held = without_final_input(game_over);
  EXPECT_EQ(held.prompt_keys, (KeysByFrame{{0, "ok\r"}, {2, "bye"}}));
  EXPECT_EQ(held.end, RunEnd::closed);
  EXPECT_EQ(held.tally, game_over.tally);
  EXPECT_EQ(held.answers, game_over.answers);

  Recording answered_no = short_game();
  answered_no.answers = {true, false};
  answered_no.end = RunEnd::closed;
  EXPECT_EQ(without_final_input(answered_no).answers, std::vector<bool>{true});

  // A game closed by the player already stops at its final screen.
  Recording closed = short_game();
  closed.end = RunEnd::closed;
  EXPECT_EQ(without_final_input(closed), closed);
}

}  // namespace
