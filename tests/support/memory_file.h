// memory_file.h: a FILE* whose writes can be read back, for testing what a writer writes. A file
// of its own in the system's temporary folder, in binary mode, so that the bytes read back are the
// bytes written. Not std::tmpfile: Windows' makes it in the drive's root, where a user may not
// write and where tests running at once take one another's names.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/os.h"

class MemoryFile {
 public:
  MemoryFile() : path_(unique_path()), file_(open_file(utf8(path_), "w+b")) {
    if (file_ == nullptr) {
      // A writer handed no file writes nothing, and every test of it would pass unseen.
      std::fprintf(stderr, "MemoryFile: cannot create %s\n", utf8(path_).c_str());
      std::abort();
    }
  }
  ~MemoryFile() {
    std::fclose(file_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::FILE* file() { return file_; }
  // Everything written so far; writing then goes on at the end.
  std::string text() {
    std::string written;
    std::fflush(file_);
    std::rewind(file_);
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file_)) > 0) written.append(block, got);
    std::fseek(file_, 0, SEEK_END);
    return written;
  }

 private:
  static std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
  }
  static std::filesystem::path unique_path() {
    static std::atomic<unsigned> made{0};
    return std::filesystem::temp_directory_path() /
           ("ailen-memory-file-" + std::to_string(getpid()) + "-" + std::to_string(made++));
  }

  std::filesystem::path path_;
  std::FILE* file_;
};
