/*
 * Checks that a recording is read whole or refused with a single message. The same format is
 * reached by three ways: parse_recording takes a text, read_recording an open stream, and
 * load_recording a path, which it adds to the messages. The helpers wrap a body between a good
 * start and a good end, so that a case shows only the line it is about; tables then cover the good
 * lines, the faults and which fault is reported first. The rest compares files with texts and
 * tries the size limit, a byte-order mark, endless input and paths that cannot be read.
 */
#include "app/recordings/recording_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/options/program_facts.h"

#ifndef _WIN32
#include "support/endless_pipe.h"
#endif

namespace {

constexpr std::string_view kStart = "# ailen recording 1\n# seed 9\n";
constexpr std::string_view kEnd = "# end closed frames 10 errors 2 levels 1 shown 10\n";

std::string recording_with(std::string_view body) {
  return std::string(kStart) + std::string(body) + std::string(kEnd);
}

// A recording whose one prompt types `keys`.
std::string recording_with_prompt(const std::string& keys) {
  return recording_with("# prompt 0 " + keys + "\n");
}

// A recording of `size` bytes, whose one prompt is as long as it takes.
std::string recording_of_size(std::size_t size) {
  // An empty prompt's recording is 91 bytes: 29 of start, 50 of end and 12 for the prompt line. A
  // size of 100 therefore gets 9 keys, each a single byte as k needs no escape. A size below 91
  // would wrap round to a huge count.
  return recording_with_prompt(std::string(size - recording_with_prompt("").size(), 'k'));
}

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

TEST(RecordingReader, ReadsEveryKindOfLine) {
  // Line ends with and without a carriage return are mixed on purpose. The prompt after frame 2
  // has no keys but must still appear as an entry, and it stands between the keys of frames 2 and
  // 3.
  const ParsedRecording parsed = parse_recording(
      "# ailen recording 1\r\n"
      "# seed 43200.5\r\n"
      "# prompt 0 \\r\n"
      "2 ab\n"
      "2 c\n"  // one frame's lines in file order, as in a key script
      "# answer yes\n"
      "# prompt 2 \n"  // a prompt ended by nothing: the game was closed at it
      "3 \\xff\n"
      "# answer no\n"
      "# end win frames 3 errors 2 levels 6 shown 3\n");
  ASSERT_EQ(parsed.error, "");
  Recording expected;
  expected.seed = 43200.5;
  expected.prompt_keys = {{0, "\r"}, {2, ""}};
  expected.frame_keys = {{2, "abc"}, {3, "\xff"}};
  expected.answers = {true, false};
  expected.end = RunEnd::win;
  expected.tally = {3, 2, 6};
  expected.shown = 3;
  EXPECT_EQ(parsed.recording, expected);
}

// Lines must come in the order of their places, 2F for the keys of frame F and 2N + 1 for the
// prompt after frame N. Keys of frame 4 have place 8 and prompt 3 has place 7, so that pair is
// refused; so are prompt 4 and then keys of frame 4, 9 before 8. A frame's keys may be repeated at
// the same place, but a prompt may not.
TEST(RecordingReader, RefusesBadRecordingsWithOneLine) {
  // Several cases hold more than one fault and fix which is named. A newer version is reported
  // before its unknown line or its lack of an end line, and a text cut off within its first words
  // is no recording rather than an unfinished one.
  const struct {
    std::string text;
    // The largest frame number that fits is 2^62 - 1, whose places are 2^63 - 2 and 2^63 - 1. It
    // passes as a line and fails only against the end's count of 10, while 2^62 is refused on its
    // own line.
    std::string error;
  } cases[] = {
      {"", "the recording is empty"},
      {"1 w\n2 s\n", "not a recording: it does not start with \"# ailen recording\""},
      {"frame,player_x\n", "not a recording: it does not start with \"# ailen recording\""},
      {"\x89PNG\r\n\x1a\n", "not a recording: it does not start with \"# ailen recording\""},
      {"# ailen recordings 1\n", "not a recording: it does not start with \"# ailen recording\""},
      {"# ailen recording 2\n# seed 9\n# something new\n",
       "the recording is of version 2, newer than this program reads (1)"},
      {"# ailen recording 0\n", "line 1: the version is not a whole number from 1"},
      {"# ailen recording one\n", "line 1: the version is not a whole number from 1"},
      {"# ailen recording 1 \n", "line 1: the version is not a whole number from 1"},
      {"# ailen recording 1\n", "the recording is cut short: it has no end line"},
      {"# ailen recording 1\n# seed 9\n5 w\n", "the recording is cut short: it has no end line"},
      {std::string(kStart) + "# end closed frames 1",
       "the recording is cut short: its last line is unfinished"},
      {"# ailen recor", "not a recording: it does not start with \"# ailen recording\""},
      {"# ailen recording 1\n1 w\n", "line 2: expected the seed, \"# seed\" and a decimal number"},
      {"# ailen recording 1\n# seed noon\n",
       "line 2: expected the seed, \"# seed\" and a decimal number"},
      {recording_with("# note\n"), "line 3: not a line of a recording"},
      {recording_with("w\n"), "line 3: expected a frame number at the start"},
      {recording_with("4 \\q\n"), "line 3: unknown escape \\q"},
      {recording_with("4 w\n3 w\n"), "line 4: out of order"},
      {recording_with("4 w\n# prompt 3 \\r\n"), "line 4: out of order"},
      {recording_with("# prompt 4 \\r\n4 w\n"), "line 4: out of order"},
      {recording_with("# prompt 4 \\r\n# prompt 4 \\r\n"), "line 4: out of order"},
      {recording_with("# prompt x \\r\n"),
       "line 3: a prompt needs the number of the frame before it and one blank"},
      {recording_with("# prompt 4\n"),
       "line 3: a prompt needs the number of the frame before it and one blank"},
      {recording_with("# answer maybe\n"), "line 3: an answer is yes or no"},
      {recording_with("# answer no\n5 w\n"), "line 4: a line after a No, which ends the game"},
      {recording_with("# answer no\n# answer yes\n"),
       "line 4: a line after a No, which ends the game"},
      {recording_with("11 w\n"), "line 4: the end counts fewer frames than its keys"},
      {recording_with("# prompt 11 \\r\n"), "line 4: the end counts fewer frames than its keys"},
      {recording_with("# answer yes\n# answer yes\n# answer yes\n"),
       "line 6: the end counts fewer errors than its answers"},
      {std::string(kStart) + "# end lost frames 1 errors 0 levels 1 shown 1\n",
       "line 3: the end is win, game_over or closed"},
      {std::string(kStart) + "# end win frames 1\n",
       "line 3: the end needs its counts: frames N errors N levels N shown N"},
      {std::string(kStart) + "# end win frames -1 errors 0 levels 1 shown 0\n",
       "line 3: the end needs its counts: frames N errors N levels N shown N"},
      {std::string(kStart) + "# end win frames 1 errors 0 levels 1 shown 1 extra\n",
       "line 3: the end needs its counts: frames N errors N levels N shown N"},
      {std::string(kStart) + "# end closed frames 5 errors 0 levels 1 shown 3\n",
       "line 3: the frame shown is the last frame or the one before it"},
      {std::string(kStart) + "# end closed frames 5 errors 0 levels 1 shown 6\n",
       "line 3: the frame shown is the last frame or the one before it"},
      // Numbers whose places in the order (2F, 2N + 1) would not fit in 64 bits.
      {recording_with("4611686018427387904 w\n"), "line 3: the frame number is too large"},
      {recording_with("9223372036854775807 w\n"), "line 3: the frame number is too large"},
      {recording_with("4611686018427387903 w\n"),
       "line 4: the end counts fewer frames than its keys"},
      {recording_with("# prompt 4611686018427387904 \\r\n"),
       "line 3: the frame number is too large"},
      {std::string(kStart) + "# end closed frames 9223372036854775807 errors 0 levels 1 shown " +
           "9223372036854775807\n",
       "line 3: the end counts too many frames"},
      {std::string(kStart) + "# end closed frames 4611686018427387904 errors 0 levels 1 shown 0\n",
       "line 3: the end counts too many frames"},
      {std::string(kStart) + "# end closed frames 5 errors 0 levels 1 shown " +
           "9223372036854775807\n",
       "line 3: the frame shown is the last frame or the one before it"},
      {recording_with("") + "\n", "line 4: a line after the end line"},
      {recording_with("") + std::string(kEnd), "line 4: a line after the end line"},
      // A byte-order mark starts a text or nothing.
      {std::string(kByteOrderMark),
       "not a recording: it does not start with \"# ailen recording\""},
      {std::string(kByteOrderMark) + std::string(kByteOrderMark) + recording_with(""),
       "not a recording: it does not start with \"# ailen recording\""},
      {"# ailen recording 1\n" + std::string(kByteOrderMark) + "# seed 9\n",
       "line 2: expected the seed, \"# seed\" and a decimal number"},
      {std::string(kByteOrderMark) + "# ailen recording 1\n",
       "the recording is cut short: it has no end line"},
      // Past the limit by a byte; a fault in a line within the limit is found first.
      {recording_of_size(kRecordingLimit + 1), "the recording is larger than 4 MiB"},
      {recording_of_size(kRecordingLimit) + "\n", "the recording is larger than 4 MiB"},
      {std::string(kStart) + "# note\n" + std::string(kRecordingLimit, '\n'),
       "line 3: not a line of a recording"},
  };
  for (const auto& c : cases) {
    // Only the message is compared, with the line number in it, so a case fails also when the
    // right fault is found on the wrong line.
    EXPECT_EQ(parse_recording(c.text).error, c.error) << c.text;
  }
}

// A file is read a block at a time; it reads as the same text does, whatever its lines' lengths.
TEST(RecordingReader, AFileReadsAsItsText) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ailen-lines-" + std::to_string(getpid())))
          .string();
  // At over 10000 bytes this line cannot fit in one block of 4096. Another text below is padded so
  // that its third line ends exactly on byte 4096, where a reader could lose or double a line end.
  const std::string long_prompt = "# prompt 0 " + std::string(10000, 'x') + "\\r\n";
  const std::string texts[] = {
      "",
      "# ailen recording 1",
      "# ailen recording 1\r\n# seed 9\r\n3 w\r\n" + std::string(kEnd),
      std::string(kStart) + long_prompt + std::string(kEnd),
      std::string(kStart) + long_prompt + "# end closed frames 1",
      std::string(kStart) + std::string(4096 - kStart.size() - 1, '#') + "\n" + std::string(kEnd),
      std::string(kStart) + std::string(kEnd) + "\n",
      std::string(kByteOrderMark) + recording_with("3 w\n"),
      recording_of_size(kRecordingLimit),
      recording_of_size(kRecordingLimit + 1),
      // The limit falls inside a line, or right after a line's end.
      std::string(kRecordingLimit - 2, '\n') + "# ailen recording 1\n",
      recording_with(std::string(kRecordingLimit, '\n')),
  };
  for (const std::string& text : texts) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    // The text's result is the measure here, refused texts included: this shows that both ways
    // agree, not that either is right, which the tables above settle.
    const ParsedRecording from_text = parse_recording(text);
    const ParsedRecording from_file = load_recording(path);
    EXPECT_EQ(from_file.recording, from_text.recording) << text.substr(0, 80);
    // The path is put in front only when there is an error; a good file leaves the message empty.
    EXPECT_EQ(from_file.error, from_text.error.empty() ? "" : path + ": " + from_text.error);
  }
  std::filesystem::remove(path);
}

// Exactly the limit reads; a byte more is refused; a byte-order mark, as Notepad saves one, is
// skipped.
TEST(RecordingReader, ReadsUpToTheLimitAndSkipsAByteOrderMark) {
  const std::string keys(kRecordingLimit - recording_with_prompt("").size(), 'k');
  const std::string largest = recording_with_prompt(keys);
  // Guards the sum above: were the text a byte off, the checks below would no longer be about the
  // limit itself.
  ASSERT_EQ(largest.size(), kRecordingLimit);
  const ParsedRecording read = parse_recording(largest);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.recording.prompt_keys, (KeysByFrame{{0, keys}}));

  const std::string game = recording_with("# prompt 0 \\r\n3 w\n");
  const ParsedRecording marked = parse_recording(std::string(kByteOrderMark) + game);
  EXPECT_EQ(marked.error, "");
  EXPECT_EQ(marked.recording, parse_recording(game).recording);
}

#ifndef _WIN32
// A pipe or a device never ends: it is refused once it has gone past the limit, whether its
// bytes make one endless line or endless good lines.
TEST(RecordingReader, AnEndlessPipeIsRefusedAtTheLimit) {
  // The 4 bytes go in 1024 times, so a block ends with a whole line. Repeating frame 1 is in order
  // and hence no fault, which leaves the size as the only reason to stop.
  std::string frame_lines;
  while (frame_lines.size() < 4096) frame_lines += "1 w\n";
  const struct {
    std::string start;
    std::string block;
  } pipes[] = {
      {"", std::string(4096, '\0')},
      {std::string(kStart), frame_lines},
  };
  // The zero bytes never end a line, so a reader that checked the size only after each line would
  // go on gathering for ever. The good lines test the opposite, a total that grows while each line
  // is short.
  for (const auto& p : pipes) {
    EndlessPipe pipe(p.start, p.block);
    ASSERT_NE(pipe.file(), nullptr);
    const std::optional<ParsedRecording> read = read_recording(pipe.file());
    // Too much input has to come back as a result with a message, not as an empty optional;
    // stopping here also keeps the next line from reading one.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->error, "the recording is larger than 4 MiB") << p.start;
  }
}
#endif

TEST(RecordingReader, LoadsAFileNamedInItsErrorsAndLeavesItAsItWas) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ailen-recording-" + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "game.txt").string();
  // The last line lacks its line end, so it is reported as unfinished although 3 w could be read
  // as it stands. The missing end line is not what gets named.
  const std::string cut_short = std::string(kStart) + "3 w";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs(cut_short.c_str(), file);
  std::fclose(file);

  EXPECT_EQ(load_recording(path).error,
            path + ": the recording is cut short: its last line is unfinished");
  // Loading must not complete or trim a recording that was cut short, so the size is compared
  // after the failed load.
  EXPECT_EQ(std::filesystem::file_size(path), cut_short.size());
  EXPECT_EQ(load_recording((folder / "missing.txt").string()).error,
            "cannot read the recording '" + (folder / "missing.txt").string() + "'");
  // As with a key script, the folder may open and fail only when it is read.
  EXPECT_EQ(load_recording(folder.string()).error,
            "cannot read the recording '" + folder.string() + "'");
  std::filesystem::remove_all(folder);
}

}  // namespace
