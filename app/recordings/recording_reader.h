// recording_reader.h: a recording read back, or one line saying why it cannot be.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/recordings/recording.h"

struct ParsedRecording {
  Recording recording;
  std::string error;  // not empty: what is wrong, "line N: ..." where one line is to blame
};

// Refuses an empty text, one that is not a recording, a newer version, a malformed or misplaced
// line, a recording without its end line (one cut short, the last line unfinished included), and
// one larger than kRecordingLimit, whose lines are read up to the limit. A UTF-8 byte-order mark
// at the start is skipped.
ParsedRecording parse_recording(std::string_view text);

// Reads an open file a line at a time, holding no more of it than the line being read, and no
// further than one byte past the limit, so that a device or a pipe that never ends is refused
// soon; parses it as parse_recording does. Nothing when the file cannot be read; it stays open.
std::optional<ParsedRecording> read_recording(std::FILE* file);

// read_recording of the file at `path`, which is only read.
std::optional<ParsedRecording> read_recording_file(const std::string& path);

// read_recording_file, with errors that start with the path.
ParsedRecording load_recording(const std::string& path);
