// replay_key_script.h: the keys ailen-replay types, frame by frame.
//
// One entry per line: `F TEXT`, a frame number from 1 and, after the one blank that follows it,
// the text to type right before that frame begins, each character one key press (character code,
// scan code 0). Escapes in TEXT: \r Enter, \b Backspace, \t Tab, \s blank, \\ backslash, \xNN any
// byte (two hex digits). Blank lines and lines starting with '#' are ignored; several lines for
// one frame are typed in file order. A line may end in CR LF; the CR is not typed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct KeyScript {
  std::map<std::int64_t, std::string> keys_by_frame;  // character codes, in typing order
};

struct ParsedKeyScript {
  KeyScript script;
  std::string error;  // not empty: "line N: what is wrong"
};

ParsedKeyScript parse_key_script(std::string_view text);

// Reads and parses a key script file; an unreadable file is an error like a malformed line.
ParsedKeyScript load_key_script(const std::string& path);
