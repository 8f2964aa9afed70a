/*
 * Drives a Recorder through the calls a running game makes and compares the text it writes, byte
 * for byte or by reading it back with parse_recording. The header is written on construction; keys
 * are gathered from key_taken and belong to the open prompt after level_started, or to the open
 * frame after frame_begins. A prompt's line is written once the prompt is over and a frame's once
 * frame_ended is called, so the order of these calls decides where each key lands. After finish,
 * further calls write nothing.
 */
#include "app/recordings/recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/recordings/recording_reader.h"
#include "support/memory_file.h"

namespace {

// The cast keeps a byte such as 0xe9 from turning negative where char is signed; scan code 0 marks
// an ordinary key.
void take(Recorder& recorder, std::string_view keys) {
  for (const char key : keys) recorder.key_taken({static_cast<std::uint8_t>(key), 0});
}

// A game as the recorder sees it: a first prompt typed with an edit, keys in two frames, a long
// second prompt, two errors, and a game closed in a frame that never ended.
TEST(Recorder, WritesTheGameAsItGoesAndReadsBackTheSame) {
  MemoryFile out;
  // The fraction is 7/128, which binary floating point holds exactly, so the seed can be compared
  // as text and again as a number after reading.
  Recorder recorder(out.file(), 43200.0546875);
  EXPECT_EQ(out.text(), "# ailen recording 1\n# seed 43200.0546875\n");

  recorder.level_started();
  take(recorder, "no,\b\r");
  recorder.frame_begins();
  take(recorder, "xxxxxxxxxxxxxxxxxxxx");  // more than the ring holds: polled as they came
  recorder.key_taken({0, 72});             // an arrow key: nothing to replay
  recorder.frame_ended();
  recorder.frame_begins();
  recorder.frame_ended();  // no keys, no line
  recorder.frame_begins();
  // The answer's line comes before the keys of the frame it was given in, because those wait for
  // frame_ended: the text has the yes first and then frame 3.
  recorder.error_raised();
  recorder.error_answered(true);
  take(recorder, " s");
  recorder.frame_ended();
  recorder.level_started();
  take(recorder, std::string("\"a long reply, with a comma\" \0\xe9\r", 32));
  recorder.frame_begins();
  // This error gets no answer, so the end line counts 2 errors although the recording holds one
  // answer.
  recorder.error_raised();
  recorder.frame_ended();
  recorder.level_started();
  take(recorder, "\r");
  // This fifth frame never ends: its keys are left out and the end line counts 4 frames. A prompt
  // still open at the finish does keep its keys.
  recorder.frame_begins();  // closed before this frame ended
  take(recorder, "dd");
  recorder.finish(RunEnd::closed, true);
  take(recorder, "ignored after the end\r");
  recorder.error_answered(true);

  const std::string text = out.text();
  EXPECT_EQ(text,
            "# ailen recording 1\n"
            "# seed 43200.0546875\n"
            "# prompt 0 no,\\b\\r\n"
            "1 xxxxxxxxxxxxxxxxxxxx\n"
            "# answer yes\n"
            "3 \\ss\n"
            "# prompt 3 \"a\\slong\\sreply,\\swith\\sa\\scomma\"\\s\\x00\\xe9\\r\n"
            "# prompt 4 \\r\n"
            "# end closed frames 4 errors 2 levels 3 shown 4\n");
  EXPECT_FALSE(recorder.failed());

  const ParsedRecording parsed = parse_recording(text);
  ASSERT_EQ(parsed.error, "");
  Recording expected;
  expected.seed = 43200.0546875;
  expected.prompt_keys = {
      {0, "no,\b\r"}, {3, std::string("\"a long reply, with a comma\" \0\xe9\r", 32)}, {4, "\r"}};
  expected.frame_keys = {{1, "xxxxxxxxxxxxxxxxxxxx"}, {3, " s"}};
  expected.answers = {true};
  expected.end = RunEnd::closed;
  expected.tally = {4, 2, 3};
  expected.shown = 4;
  EXPECT_EQ(parsed.recording, expected);
}

TEST(Recorder, APromptClosedHalfTypedKeepsItsKeysWithoutAnEnter) {
  MemoryFile out;
  Recorder recorder(out.file(), 9);
  recorder.level_started();
  take(recorder, "\r");
  recorder.frame_begins();
  recorder.frame_ended();
  recorder.level_started();
  take(recorder, "Hi");
  recorder.finish(RunEnd::closed, true);
  const ParsedRecording parsed = parse_recording(out.text());
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.recording.prompt_keys, (KeysByFrame{{0, "\r"}, {1, "Hi"}}));
  EXPECT_EQ(parsed.recording.tally, (RunTally{1, 0, 2}));
}

TEST(Recorder, EndsAsTheRunEndedAndAFrameLimitAsClosed) {
  const struct {
    RunEnd end;
    std::string_view line;
  } cases[] = {
      {RunEnd::win, "# end win frames 0 errors 1 levels 0 shown 0\n"},
      {RunEnd::game_over, "# end game_over frames 0 errors 1 levels 0 shown 0\n"},
      {RunEnd::closed, "# end closed frames 0 errors 1 levels 0 shown 0\n"},
      {RunEnd::frames, "# end closed frames 0 errors 1 levels 0 shown 0\n"},
  };
  for (const auto& c : cases) {
    MemoryFile out;
    Recorder recorder(out.file(), -3.5);
    recorder.error_raised();
    recorder.error_answered(false);
    // No frame has ended, so although the last picture is said not to be shown, the count stays at
    // 0 and does not fall to -1.
    recorder.finish(c.end, false);
    EXPECT_EQ(out.text(), "# ailen recording 1\n# seed -3.5\n# answer no\n" + std::string(c.line));
  }
}

TEST(Recorder, NotesWhetherTheWindowHadBeenGivenTheLastFramesPicture) {
  for (const bool shown : {true, false}) {
    MemoryFile out;
    Recorder recorder(out.file(), 9);
    for (int frame = 0; frame < 3; ++frame) {
      recorder.frame_begins();
      recorder.frame_ended();
    }
    recorder.frame_begins();
    // Three frames have ended and a fourth has begun. The picture in question is that of frame 3:
    // shown is 3 if the window had it, otherwise 2.
    recorder.finish(RunEnd::closed, shown);
    const ParsedRecording parsed = parse_recording(out.text());
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.recording.shown, shown ? 3 : 2);
  }
}

// A copy taken in mid-game, the lines so far and the closing lines, is what finishing there would
// have written; taking it changes nothing, and the game's later lines follow as before.
TEST(Recorder, ClosingLinesAreWhatFinishingNowWouldWrite) {
  const struct {
    const char* moment;
    void (*play_to)(Recorder&);
    RunEnd end;
    bool last_frame_shown;
    std::string_view closing;
  } cases[] = {
      {"at the first prompt", [](Recorder& r) { r.level_started(); }, RunEnd::closed, true,
       "# end closed frames 0 errors 0 levels 1 shown 0\n"},
      {"at a prompt half typed",
       [](Recorder& r) {
         r.level_started();
         take(r, "ok");
       },
       RunEnd::closed, true, "# prompt 0 ok\n# end closed frames 0 errors 0 levels 1 shown 0\n"},
      {"in a frame that has not handed over the last picture",
       [](Recorder& r) {
         r.level_started();
         take(r, "\r");
         r.frame_begins();
         take(r, "x");
         r.frame_ended();
         r.frame_begins();
         take(r, "dd");
       },
       RunEnd::closed, false, "# end closed frames 1 errors 0 levels 1 shown 0\n"},
      {"at the game-over screen's prompt",
       [](Recorder& r) {
         r.level_started();
         take(r, "\r");
         r.frame_begins();
         r.frame_ended();
       },
       RunEnd::game_over, true, "# end game_over frames 1 errors 0 levels 1 shown 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    MemoryFile out;
    Recorder recorder(out.file(), 9);
    c.play_to(recorder);
    const std::string before = out.text();
    // The closing lines include a prompt still being typed, since its line is not in the file yet,
    // but leave out the dd of an unfinished frame. Once finish has written them there is nothing
    // left to close, hence the empty text at the end.
    EXPECT_EQ(recorder.closing_lines(c.end, c.last_frame_shown), c.closing);
    EXPECT_EQ(out.text(), before);
    const ParsedRecording copy = parse_recording(before + std::string(c.closing));
    EXPECT_EQ(copy.error, "");

    recorder.finish(c.end, c.last_frame_shown);
    EXPECT_EQ(out.text(), before + std::string(c.closing));
    EXPECT_EQ(recorder.closing_lines(c.end, c.last_frame_shown), "");
  }
}

TEST(Recorder, ALineThatCannotBeWrittenIsReported) {
  // Writes to this Linux device fail for want of space. A stream may hold short lines in its
  // buffer, where nothing fails yet, so the recorder has to have flushed by the time failed is
  // asked, with the file still open.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  Recorder recorder(full, 1);
  recorder.finish(RunEnd::closed, true);
  EXPECT_TRUE(recorder.failed());
  std::fclose(full);
}

}  // namespace
