// memory_file.h: a FILE* whose writes can be read back, for testing what a writer writes. A
// temporary file, which every system's C library has, and in binary mode, so that the bytes read
// back are the bytes written.
#pragma once

#include <cstdio>
#include <string>

class MemoryFile {
 public:
  MemoryFile() : file_(std::tmpfile()) {}
  ~MemoryFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::FILE* file() { return file_; }
  // Everything written so far; writing then goes on at the end.
  std::string text() {
    std::string written;
    if (file_ == nullptr) return written;
    std::fflush(file_);
    std::rewind(file_);
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file_)) > 0) written.append(block, got);
    std::fseek(file_, 0, SEEK_END);
    return written;
  }

 private:
  std::FILE* file_;
};
