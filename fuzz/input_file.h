// input_file.h: each fuzzing process's one file, which an input is written to so that it is read
// as the programs read theirs; removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// The file's path; `name` tells the fuzzers' files apart.
inline const std::string& input_path(std::string_view name) {
  static const std::string path = [name] {
    std::string chosen = "/tmp/ailen_" + std::string(name) + "_" + std::to_string(::getpid());
    std::atexit([] { std::remove(input_path({}).c_str()); });
    return chosen;
  }();
  return path;
}

// Writes `bytes` to the file, replacing what it held; a failure ends the fuzzing.
inline void write_input(std::string_view name, std::string_view bytes) {
  std::FILE* file = std::fopen(input_path(name).c_str(), "wb");
  if (file == nullptr) std::abort();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) std::abort();
}
