/*
 * Checks how lines made of a frame number, one blank and escaped keys become a KeysByFrame, and
 * which message a bad line gives. Tables of texts go straight to parse_key_script, while the file
 * tests write into a temporary folder and pass the path to load_key_script, which puts it in front
 * of the parser's message. Where there are POSIX pipes, read_text is also run on one without an
 * end. Messages are compared whole, so their wording is fixed here as well.
 */
#include "app/recordings/key_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/options/program_facts.h"
#include "app/recordings/text_file.h"

#ifndef _WIN32
#include "support/endless_pipe.h"
#endif

namespace {

using Keys = KeysByFrame;

TEST(KeyScript, ParsesKeysByFrame) {
  // The third case runs through the escapes: its nine bytes are Enter, Backspace, Tab, a blank, a
  // backslash, the A of \x41, 0x7f, NUL and 0xff. Its last escape, \xfF, shows that hex digits may
  // be of either case.
  const struct {
    std::string_view text;
    Keys keys;
  } cases[] = {
      {"1 w", {{1, "w"}}},
      {"5 ws\n12 d", {{5, "ws"}, {12, "d"}}},
      {"3 \\r\\b\\t\\s\\\\\\x41\\x7f\\x00\\xfF",
       {{3, std::string("\r\b\t \\A\x7f", 7) + std::string(1, '\0') + "\xff"}}},
      // One frame's lines in file order, whatever lies between them.
      {"2 ab\n9 x\n2 c", {{2, "abc"}, {9, "x"}}},
      {"9 x\n2 a\n# 1 z\n9 y\n2 b\n2 c", {{2, "abc"}, {9, "xy"}}},
      {"1 a\n1 b\n3 c\n3 d", {{1, "ab"}, {3, "cd"}}},
      {"# a comment\n\n   \n\t\n4 x\n#5 y", {{4, "x"}}},
      {"7 ", {{7, ""}}},
      {"7  w#", {{7, " w#"}}},  // the text is everything after the one blank
      {"1 w\r\n2 s\r\n", {{1, "w"}, {2, "s"}}},
      {"", {}},
      // A byte-order mark at the start, as Notepad saves one, is skipped; anywhere else it is
      // text.
      {"\xef\xbb\xbf"
       "1 w\n",
       {{1, "w"}}},
      {"\xef\xbb\xbf"
       "# note\n2 s",
       {{2, "s"}}},
      {"1 \xef\xbb\xbf", {{1, "\xef\xbb\xbf"}}},
  };
  for (const auto& c : cases) {
    const ParsedKeyScript parsed = parse_key_script(c.text);
    EXPECT_EQ(parsed.error, "") << c.text;
    EXPECT_EQ(parsed.script.keys_by_frame, c.keys) << c.text;
  }
}

TEST(KeyScript, MalformedLinesAreNamedWithTheirNumber) {
  const struct {
    std::string_view text;
    std::string error;
  } cases[] = {
      {"1 \\q", "line 1: unknown escape \\q"},
      {"1 \\n", "line 1: unknown escape \\n"},
      // A byte that would not print is quoted as its escape: a NUL, a blank, a byte of no
      // character.
      {std::string_view("1 \\\0", 4), "line 1: unknown escape \\\\x00"},
      {"1 \\ w", "line 1: unknown escape \\\\x20"},
      {"1 \\\xff", "line 1: unknown escape \\\\xff"},
      {"1 ok\n\n# note\n2 a\\", "line 4: a backslash ends the line"},
      {"1 \\x4", "line 1: \\x needs two hex digits"},
      {"1 \\xg0", "line 1: \\x needs two hex digits"},
      {"w", "line 1: expected a frame number at the start"},
      {" 1 w", "line 1: expected a frame number at the start"},
      {"0 w", "line 1: frames are numbered from 1"},
      {"-2 w", "line 1: frames are numbered from 1"},
      {"1w", "line 1: expected one blank after the frame number"},
      {"1", "line 1: expected one blank after the frame number"},
      {"1\tw", "line 1: expected one blank after the frame number"},
      {"99999999999999999999 w", "line 1: expected a frame number at the start"},
      {"\xef\xbb\xbf\xef\xbb\xbf"
       "1 w",
       "line 1: expected a frame number at the start"},
      {"1 w\n\xef\xbb\xbf"
       "2 s",
       "line 2: expected a frame number at the start"},
      // Frames out of order are read as well as in order, their faults named alike.
      {"5 a\n3 \\q", "line 2: unknown escape \\q"},
      {"1 a\n2 \\q\n1 b", "line 2: unknown escape \\q"},
      {"2 a\n1 b\nw\n0 c", "line 3: expected a frame number at the start"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_key_script(c.text).error, c.error) << c.text;
  }
}

TEST(KeyScript, LoadsAFileAndRefusesAnUnreadableOne) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ailen-keys-" + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "keys.txt").string();
  // Binary mode keeps the line ends as written, and the file is closed before loading so that its
  // bytes are out of the stream's buffer.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("2 s\n3 \\z\n", file);
  std::fclose(file);

  EXPECT_EQ(load_key_script(path).error, path + ": line 2: unknown escape \\z");
  EXPECT_EQ(load_key_script((folder / "missing.txt").string()).error,
            "cannot read the key file '" + (folder / "missing.txt").string() + "'");
  // On Linux a folder can be opened for reading and fails only at the read, so testing the open
  // alone would not give this message.
  EXPECT_EQ(load_key_script(folder.string()).error,
            "cannot read the key file '" + folder.string() + "'");
  std::filesystem::remove_all(folder);
}

// A key script of exactly the limit reads; a byte more is refused, whatever it holds.
TEST(KeyScript, ReadsAFileUpToTheLimit) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ailen-keys-limit-" + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  const std::string path = (folder / "keys.txt").string();
  const std::string line = "1 w\n";
  // Empty lines pad the text without adding keys: the limit less 4 newlines, then the 4 bytes of
  // the line, make exactly the limit. The row of w's is a bad line too, yet its size is what gets
  // reported.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {std::string(kRecordingLimit - line.size(), '\n') + line, ""},
      {std::string(kRecordingLimit + 1 - line.size(), '\n') + line,
       path + ": the key file is larger than 4 MiB"},
      {std::string(kRecordingLimit + 1, 'w'), path + ": the key file is larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(c.text.data(), 1, c.text.size(), file);
    std::fclose(file);
    const ParsedKeyScript parsed = load_key_script(path);
    EXPECT_EQ(parsed.error, c.error) << c.text.size();
    if (c.error.empty()) {
      EXPECT_EQ(parsed.script.keys_by_frame, (Keys{{1, "w"}}));
    }
  }
  std::filesystem::remove_all(folder);
}

#ifndef _WIN32
TEST(KeyScript, AnEndlessPipeIsReadNoFurtherThanTheLimit) {
  EndlessPipe pipe("", "1 w\n");
  ASSERT_NE(pipe.file(), nullptr);
  // That this call returns is part of the check, since a reader waiting for the end of the file
  // would hang here.
  const TextFile read = read_text(pipe.file());
  EXPECT_TRUE(read.readable);
  EXPECT_TRUE(read.too_large);
  EXPECT_EQ(read.text.size(), kRecordingLimit);
}
#endif

}  // namespace
