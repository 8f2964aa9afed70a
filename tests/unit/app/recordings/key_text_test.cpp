/*
 * Checks that encode_key_text writes keys as expected and that decode_key_text undoes it for all
 * 256 byte values.
 */
#include "app/recordings/key_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(KeyText, KeysAreWrittenAsTextThatReadsBackAsTheSameKeys) {
  const struct {
    std::string keys;
    std::string_view text;
  } cases[] = {
      {"wxads", "wxads"},
      {"ok there\r", "ok\\sthere\\r"},
      {"\b\t\\,\"#", "\\b\\t\\\\,\"#"},
      {std::string("\0\x1b\x7f\x80\xff", 5), "\\x00\\x1b\\x7f\\x80\\xff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encode_key_text(c.keys), c.text);
  }
  std::string every_byte;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  const std::string text = encode_key_text(every_byte);
  EXPECT_EQ(text.find_first_of(" \n\r"), std::string::npos);
  std::string keys;
  EXPECT_EQ(decode_key_text(text, keys), "");
  EXPECT_EQ(keys, every_byte);
}

}  // namespace
