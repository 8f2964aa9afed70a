// The run's key source: a waiting key, and the Enter that a host without a keyboard reads from an
// empty ring at a prompt. The end of a run: the trace's and the recording's last lines, what could
// not be written, and the answers a recording notes.
#include "app/run/game_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screen/present.h"
#include "platform/testing.h"
#include "support/call_line.h"
#include "support/drain_key_ring.h"
#include "support/memory_file.h"

namespace {

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override { drain_key_ring(); }
  void TearDown() override { drain_key_ring(); }

  static GameRunSetup without_keyboard(bool on) {
    GameRunSetup setup;
    setup.empty_ring_ends_prompt = on;
    return setup;
  }
};

TEST_F(GameRunTest, AnEmptyRingReadsAsEnterOnlyAtAPromptOfAHostWithoutKeyboard) {
  const struct {
    const char* name;
    bool without_keyboard;
    bool in_frame;
    bool enter;
  } cases[] = {
      {"a prompt, no keyboard", true, false, true},
      {"a frame, no keyboard", true, true, false},
      {"a prompt, a keyboard", false, false, false},
      {"a frame, a keyboard", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(without_keyboard(c.without_keyboard));
    const GameHost host = run.host();
    GameState state;
    if (c.in_frame) host.frame_begins(state);
    KeyPress press;
    EXPECT_EQ(run.take_key(press), c.enter);
    if (c.enter) {
      EXPECT_EQ(press.character, '\r');
    }

    // After the frame, the prompt that follows it.
    if (c.in_frame) {
      host.frame_ended(state);
      EXPECT_EQ(run.take_key(press), c.without_keyboard);
    }
  }
}

TEST_F(GameRunTest, AWaitingKeyComesBeforeTheEnter) {
  GameRun run(without_keyboard(true));
  key_ring().push({'w', 17});
  KeyPress press;
  ASSERT_TRUE(run.take_key(press));
  EXPECT_EQ(press.character, 'w');
  EXPECT_EQ(press.scan_code, 17);
  ASSERT_TRUE(run.take_key(press));
  EXPECT_EQ(press.character, '\r');
}

using Problems = std::vector<std::string>;

class GameRunEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_runtime_for_tests();
    reset_presentation_for_tests();
    reset_screen_for_tests();
  }
  void TearDown() override {
    reset_screen_for_tests();
    reset_presentation_for_tests();
    reset_runtime_for_tests();
  }

  // The first level and `frames` whole frames.
  static void play(const GameHost& host, int frames) {
    GameState state;
    host.level_started(state);
    for (int frame = 0; frame < frames; ++frame) {
      host.frame_begins(state);
      host.frame_ended(state);
    }
  }

  static bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
};

TEST_F(GameRunEnd, FinishEndsTheTraceAndTheRecordingOnceAsTheRunEnded) {
  const struct {
    const char* how;
    RunEnd before_ending;  // the setup's end of a run that reaches no end screen
    std::optional<GameEnding> ending;
    const char* trace_end;
    const char* recording_end;
  } cases[] = {
      {"no end screen", RunEnd::closed, std::nullopt, "closed", "closed"},
      {"no end screen, at a frame limit", RunEnd::frames, std::nullopt, "frames", "closed"},
      {"the winning screen", RunEnd::frames, GameEnding::win, "win", "win"},
      {"the game-over screen", RunEnd::closed, GameEnding::game_over, "game_over", "game_over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    MemoryFile trace;
    MemoryFile record;
    GameRunSetup setup;
    setup.seed = 9;
    setup.trace = trace.file();
    setup.record = record.file();
    setup.end_before_ending = c.before_ending;
    GameRun run(setup);
    play(run.host(), 2);
    if (c.ending) run.host().ending_reached(*c.ending);
    const std::string copy = record.text() + run.recording_closing_lines();
    EXPECT_EQ(run.finish(nullptr), Problems{});
    EXPECT_EQ(record.text(), copy);
    const std::string traced = trace.text();
    EXPECT_NE(traced.find("\n2,"), std::string::npos) << "frame 2's row:\n" << traced;
    EXPECT_TRUE(ends_with(traced, "\n# end " + std::string(c.trace_end) + "\n")) << traced;
    EXPECT_EQ(record.text(), "# ailen recording 1\n# seed 9\n# end " +
                                 std::string(c.recording_end) +
                                 " frames 2 errors 0 levels 1 shown 2\n");

    // Once: the exit handler may be reached twice, and writes its lines the first time only.
    EXPECT_EQ(run.finish(nullptr), Problems{});
    EXPECT_EQ(trace.text(), traced);
    EXPECT_TRUE(ends_with(record.text(), "shown 2\n"));
  }
}

// Each output that cannot be written in full is named, and the others are not.
TEST_F(GameRunEnd, AnOutputThatCannotBeWrittenInFullIsNamed) {
  enum class Output { none, good, full };
  const std::string trace_problem = "the trace could not be written in full";
  const std::string end_line_problem = "the end line could not be written";
  const std::string recording_problem = "the recording could not be written in full";
  const struct {
    const char* how;
    Output trace, untraced_end, record;
    Problems problems;
  } cases[] = {
      {"all written", Output::good, Output::good, Output::good, {}},
      {"a trace on a full disk", Output::full, Output::good, Output::good, {trace_problem}},
      {"the end line of an untraced run", Output::none, Output::good, Output::none, {}},
      {"the end line of an untraced run on a full disk",
       Output::none,
       Output::full,
       Output::none,
       {end_line_problem}},
      {"a traced run's end line goes to its trace only",
       Output::good,
       Output::full,
       Output::none,
       {}},
      {"a recording on a full disk", Output::none, Output::none, Output::full, {recording_problem}},
      {"a trace and a recording on a full disk",
       Output::full,
       Output::none,
       Output::full,
       {trace_problem, recording_problem}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    MemoryFile trace;
    MemoryFile end_line;
    MemoryFile record;
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    const auto file = [full](Output output, MemoryFile& good) {
      return output == Output::none ? nullptr : output == Output::full ? full : good.file();
    };
    GameRunSetup setup;
    setup.trace = file(c.trace, trace);
    setup.record = file(c.record, record);
    GameRun run(setup);
    play(run.host(), 3);
    EXPECT_EQ(run.finish(file(c.untraced_end, end_line)), c.problems);
    EXPECT_EQ(end_line.text(),
              c.trace == Output::none && c.untraced_end == Output::good ? "# end closed\n" : "");
    std::fclose(full);
  }
}

// What a recording notes as the last frame the window was given: a frame under way hands over the
// picture of the one before it when it presents, so a game closed in a frame before that still
// shows the frame before the last one that ended.
TEST_F(GameRunEnd, ARecordingNotesTheLastFrameWhosePictureWasHandedOver) {
  open_screen(499, 415, 32, kCallLine);
  const struct {
    const char* how;
    bool closed_in_a_frame;
    bool picture_handed_over;
    int shown;
  } cases[] = {
      {"closed between frames", false, false, 3},
      {"closed in frame 4 before it handed over frame 3's picture", true, false, 2},
      {"closed in frame 4 after it handed over frame 3's picture", true, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    MemoryFile record;
    GameRunSetup setup;
    setup.record = record.file();
    GameRun run(setup);
    const GameHost host = run.host();
    play(host, 3);
    GameState state;
    if (c.closed_in_a_frame) host.frame_begins(state);
    if (c.picture_handed_over) publish_screen();
    // A copy taken now ends as finishing now does.
    const std::string copy = record.text() + run.recording_closing_lines();
    EXPECT_EQ(run.finish(nullptr), Problems{});
    EXPECT_TRUE(ends_with(record.text(), "# end closed frames 3 errors 0 levels 1 shown " +
                                             std::to_string(c.shown) + "\n"))
        << record.text();
    EXPECT_EQ(copy, record.text());
    EXPECT_EQ(run.recording_closing_lines(), "");
  }
}

// The player's answers are recorded; a dialog ended by closing the game was given none, and ends
// the run as closed.
TEST_F(GameRunEnd, ARecordingHoldsOnlyTheAnswersThePlayerGave) {
  const RuntimeError error{kErrorInvalidHandle.number, kErrorInvalidHandle.message, 41};
  const struct {
    const char* how;
    bool closed_in_the_dialog;
    bool yes;
    const char* lines;
  } cases[] = {
      {"answered Yes", false, true,
       "# answer yes\n# end closed frames 1 errors 1 levels 1 shown 1\n"},
      {"answered No", false, false,
       "# answer no\n# end closed frames 1 errors 1 levels 1 shown 1\n"},
      {"closed in the dialog", true, false, "# end closed frames 1 errors 1 levels 1 shown 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    reset_runtime_for_tests();
    MemoryFile record;
    GameRunSetup setup;
    setup.seed = 9;
    setup.record = record.file();
    setup.end_before_ending = RunEnd::frames;
    GameRun run(setup);
    play(run.host(), 1);
    const bool yes = run.answer_error(error, [&c](const RuntimeError&) {
      if (c.closed_in_the_dialog) request_close();
      return c.yes;
    });
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(run.finish(nullptr), Problems{});
    EXPECT_EQ(record.text(), "# ailen recording 1\n# seed 9\n" + std::string(c.lines));
  }
}

// How a played recording's end differs from the recorded one; a run stopped at a frame limit
// differs in nothing. The replay plays the first level's first two frames.
TEST_F(GameRunEnd, AReplayThatEndsOtherwiseThanItsRecordingSaysHow) {
  const struct {
    const char* how;
    RunTally recorded;
    std::optional<GameEnding> ending;
    RunEnd before_ending;
    const char* difference;
  } cases[] = {
      {"as recorded", {2, 0, 1}, GameEnding::win, RunEnd::closed, ""},
      {"another end screen",
       {2, 0, 1},
       GameEnding::game_over,
       RunEnd::closed,
       "the replay ended game_over after 2 frames, 0 errors and 1 level starts; the recording "
       "ended win after 2 frames, 0 errors and 1 level starts"},
      {"the end screen a frame early",
       {3, 1, 1},
       GameEnding::win,
       RunEnd::closed,
       "the replay ended win after 2 frames, 0 errors and 1 level starts; the recording ended win "
       "after 3 frames, 1 errors and 1 level starts"},
      {"stopped at a frame limit", {3, 0, 1}, std::nullopt, RunEnd::frames, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Recording recording;
    recording.end = RunEnd::win;
    recording.tally = c.recorded;
    recording.shown = c.recorded.frames;
    GameRunSetup setup;
    setup.playback = recording;
    // Never reached here: the recorded game went at least as far as these two frames.
    setup.at_end_of_playback = [] { throw std::logic_error("stopped at the recording's end"); };
    setup.end_before_ending = c.before_ending;
    GameRun run(setup);
    ASSERT_NO_THROW(play(run.host(), 2));
    if (c.ending) run.host().ending_reached(*c.ending);
    EXPECT_EQ(run.difference_from_playback(), c.difference);
  }
}

}  // namespace
