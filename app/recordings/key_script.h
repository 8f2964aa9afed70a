// key_script.h: the keys ailen-replay types, frame by frame.
//
// One entry per line: `F TEXT`, a frame number from 1 and, after the one blank that follows it,
// the text to type right before that frame begins, each character one key press (character code,
// scan code 0). Escapes in TEXT: \r Enter, \b Backspace, \t Tab, \s blank, \\ backslash, \xNN any
// byte (two hex digits). Blank lines and lines starting with '#' are ignored; several lines for
// one frame are typed in file order. A line may end in CR LF; the CR is not typed. A UTF-8
// byte-order mark at the start is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/recordings/keys_by_frame.h"

struct KeyScript {
  KeysByFrame keys_by_frame;  // character codes, in typing order
};

struct ParsedKeyScript {
  KeyScript script;
  std::string error;  // not empty: "line N: what is wrong"
};

ParsedKeyScript parse_key_script(std::string_view text);

// One `F TEXT` line, without its line end: stores the frame and TEXT, still in its escapes.
// Returns what is wrong with the line before TEXT, or an empty text.
std::string split_key_line(std::string_view line, std::int64_t& frame, std::string_view& text);

// Reads and parses a key script file, at most kRecordingLimit bytes of it; an unreadable file, or
// one larger than the limit, is an error like a malformed line.
ParsedKeyScript load_key_script(const std::string& path);
