// key_text.h: keys written as text, as key scripts and recordings hold them: each character one
// key, and escapes for the keys that would not show or would end the line: \r Enter,
// \b Backspace, \t Tab, \s blank, \\ backslash, \xNN any byte (two hex digits).
#pragma once

#include <string>
#include <string_view>

// The escapes both ways: decode_key_text appends the keys `text` stands for to `keys` and returns
// what is wrong with it, or an empty text; encode_key_text writes any keys as text that
// decode_key_text reads back, blanks as \s so that no line ends in one.
std::string decode_key_text(std::string_view text, std::string& keys);
std::string encode_key_text(std::string_view keys);
