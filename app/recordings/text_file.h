// text_file.h: recordings and key scripts read from files, a block at a time and never past
// kRecordingLimit, so that a device or a pipe that never ends (/dev/zero) is refused as soon as it
// goes past the limit instead of filling the memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// An open file's bytes, a block at a time, up to the limit.
class LimitedReader {
 public:
  explicit LimitedReader(std::FILE* file) : file_(file) {}

  // Appends the next block to `text`; false at the end of the file, when reading fails, and once
  // the file has gone past the limit, whose bytes beyond it are never appended.
  bool append_block(std::string& text);
  bool failed() const { return std::ferror(file_) != 0; }
  bool too_large() const { return too_large_; }

 private:
  std::FILE* file_;
  std::size_t read_ = 0;
  bool too_large_ = false;
};

// A whole file, or why it is not one to read.
struct TextFile {
  std::string text;
  bool readable = false;   // opened and read to its end (a folder never is)
  bool too_large = false;  // past the limit: `text` holds only the bytes up to it
};

TextFile read_text_file(const std::string& path);
// The same from a file already open, which stays open.
TextFile read_text(std::FILE* file);

// Why an input past the limit is refused: `what` "is larger than 4 MiB".
std::string larger_than_limit(std::string_view what);

// `text` without the UTF-8 byte-order mark that some editors (Notepad) put at a text's start.
std::string_view without_byte_order_mark(std::string_view text);
