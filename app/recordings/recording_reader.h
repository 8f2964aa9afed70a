// recording_reader.h: a recording read back, or one line saying why it cannot be.
#pragma once

#include <string>
#include <string_view>

#include "app/recordings/recording.h"

struct ParsedRecording {
  Recording recording;
  std::string error;  // not empty: what is wrong, "line N: ..." where one line is to blame
};

// Refuses an empty text, one that is not a recording, a newer version, a malformed or misplaced
// line, and a recording without its end line (one cut short, the last line unfinished included).
ParsedRecording parse_recording(std::string_view text);

// Reads the file and parses it; errors start with the path. The file is only read.
ParsedRecording load_recording(const std::string& path);
