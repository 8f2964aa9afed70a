/*
 * Drains a stream in blocks into one string, with LimitedReader keeping the count of bytes taken.
 * When it stops, the stream's error state and the limit flag become the two verdicts in TextFile,
 * as the text alone can't tell a cut read from a whole one.
 */
#include "app/recordings/text_file.h"

#include <algorithm>

#include "app/options/program_facts.h"
#include "platform/os/os.h"

namespace {

constexpr std::size_t kMebibyte = 1024 * 1024;
// The refusal names the limit in whole mebibytes.
static_assert(kRecordingLimit % kMebibyte == 0);

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

}  // namespace

bool LimitedReader::append_block(std::string& text) {
  if (too_large_) return false;
  char block[4096];
  const std::size_t got = std::fread(block, 1, sizeof block, file_);
  if (got == 0) return false;
  // One byte past the limit is enough to refuse, so a file of exactly the limit still reads.
  const std::size_t room = kRecordingLimit - read_;
  // With 100 bytes of room and 4096 read, the flag is set, 100 bytes are kept and this call still
  // returns true; the next returns false.
  too_large_ = got > room;
  const std::size_t kept = std::min(got, room);
  text.append(block, kept);
  read_ += kept;
  return true;
}

TextFile read_text(std::FILE* file) {
  TextFile read;
  LimitedReader reader(file);
  while (reader.append_block(read.text)) {
  }
  // A read of zero bytes means end or failure alike, so the stream's error state decides.
  read.readable = !reader.failed();
  read.too_large = reader.too_large();
  return read;
}

TextFile read_text_file(const std::string& path) {
  std::FILE* const file = open_file(path, "rb");
  if (file == nullptr) return {};
  TextFile read = read_text(file);
  std::fclose(file);
  return read;
}

std::string larger_than_limit(std::string_view what) {
  return std::string(what) + " is larger than " + std::to_string(kRecordingLimit / kMebibyte) +
         " MiB";
}

std::string_view without_byte_order_mark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return text;
}
