// A message's control bytes are shown, never sent to the terminal as they are.
#include "app/run/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a table of texts through printable_text. Bytes that are escaped become \x and two lowercase
// hex digits, one escape per byte, while valid text passes unchanged. The two-byte cases mark the
// edge of the C1 controls: c2 9b (U+009B) is escaped, c2 a0 (U+00A0) stays.
TEST(PrintableText, ControlBytesAndBrokenUtf8AreEscapedAndTextStays) {
  const struct {
    const char* name;
    // A std::string, since one case holds a NUL and needs its length given. Some literals below
    // are split because a hex escape swallows every hex digit after it: "\x9b31m" would read 9b31
    // as one number.
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain", "cannot write 'trace.txt'", "cannot write 'trace.txt'"},
      {"an escape sequence", "a\x1b[31mb", "a\\x1b[31mb"},
      {"a line end and a tab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
      {"the first and last control bytes", std::string("\0\x1f", 2), "\\x00\\x1f"},
      {"delete", "a\x7f", "a\\x7f"},
      {"a C1 control as UTF-8",
       "a\xc2\x9b"
       "31m",
       "a\\xc2\\x9b31m"},
      {"a lone C1 byte",
       "a\x9b"
       "31m",
       "a\\x9b31m"},
      {"beyond ASCII", "r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\xbe \xc2\xa0",
       "r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\xbe \xc2\xa0"},
      {"a backslash stays", "C:\\w\\rec.txt", "C:\\w\\rec.txt"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"cut short, then text",
       "\xe2\x82"
       "ab",
       "\\xe2\\x82ab"},
      {"cut short at the end", "a\xf0\x9f\x91", "a\\xf0\\x9f\\x91"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printable_text(c.text), c.shown);
  }
}

}  // namespace
