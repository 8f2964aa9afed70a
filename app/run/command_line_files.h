// command_line_files.h: the files both programs are told to write.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

// The path taken from the folder the program was started in, which it then leaves for another
// (its own, or the pictures' folder). The empty text and "-" stay as they are.
std::string absolute_path(const std::string& path);

// One file an option names, to be written from its start.
struct OutputFile {
  std::string path;       // empty: the option was not given
  std::string_view what;  // "the trace file", said in the message when it cannot be written
  bool dash_is_standard_output = true;
  std::FILE* file = nullptr;  // set by open_output_files
};

// Opens every named file. All of them are checked first: when one cannot be opened, the answer
// says which and why, and every file is as it was, none created and none emptied. An empty
// answer: all are open, each existing one emptied.
std::string open_output_files(std::span<OutputFile* const> outputs);
