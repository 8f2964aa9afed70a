// recording_reader.h: a recording read back, or one line saying why it cannot be.
#pragma once

#include <optional>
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

// Reads the file a line at a time, holding no more of it than the line being read, and parses it
// as parse_recording does; nothing when the file cannot be read. The file is only read.
std::optional<ParsedRecording> read_recording_file(const std::string& path);

// read_recording_file, with errors that start with the path.
ParsedRecording load_recording(const std::string& path);
