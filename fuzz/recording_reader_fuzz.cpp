// recording_reader_fuzz.cpp: the recording reader on arbitrary bytes, from a text and from a file.
//
// Every input must be read or refused without a fault, and the two ways in must agree: the file is
// read a block at a time, the text all at once. A recording that reads is also prepared for
// watching, as ailen --watch and the page prepare it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/recordings/recording_player.h"
#include "app/recordings/recording_reader.h"
#include "input_file.h"

namespace {

constexpr std::string_view kName = "recording_reader_fuzz.txt";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedRecording from_text = parse_recording(text);

  write_input(kName, text);
  const ParsedRecording from_file = load_recording(input_path(kName));
  const std::string expected_error =
      from_text.error.empty() ? std::string() : input_path(kName) + ": " + from_text.error;
  if (from_file.error != expected_error || !(from_file.recording == from_text.recording)) {
    std::abort();
  }

  if (from_text.error.empty()) {
    const Recording watched = without_final_input(from_text.recording);
    if (watched.tally != from_text.recording.tally) std::abort();
  }
  return 0;
}
