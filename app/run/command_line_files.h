// command_line_files.h: the files both programs are told to read and write.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/os/os.h"

// The path taken from the folder the program was started in, which it then leaves for another
// (its own, or the pictures' folder). The empty text and "-" stay as they are.
std::string absolute_path(const std::string& path);

// A file an option names to read (the recording, the key script): no output may be it.
struct InputFile {
  std::string_view option;  // "--recording"
  std::string given;        // as the command line spells it; empty: the option was not given
  std::string path;         // absolute
};
InputFile input_file(std::string_view option, const std::string& given);

// One file an option names, to be written from its start.
struct OutputFile {
  std::string_view option;    // "--trace"
  std::string given;          // as the command line spells it; empty: the option was not given
  std::string path;           // absolute; "-" for standard output
  std::string_view what;      // "the trace file", said in the message when it cannot be written
  std::FILE* file = nullptr;  // set by open_output_files
};
OutputFile output_file(std::string_view option, const std::string& given, std::string_view what);

// What open_output_files asks of the system (os.h); a test puts failures in.
struct OutputFileCalls {
  std::FILE* (*open)(const std::string& path, bool& created) = open_keeping_content;
  bool (*can_empty)(std::FILE* file) = can_empty_and_write;
  bool (*empty)(std::FILE* file) = empty_regular_file;
};

// Opens every named output ("-": standard output). All of them are checked first: when one cannot
// be opened or emptied, is a device by its name, is one of the inputs, or is the same file as
// another output (by what the file is, not how it is spelled; two "-" are one), the answer says
// which and why, and every file is as it was: those opened are closed, those created removed,
// none emptied. Only an emptying that fails after every check has passed (an I/O error no check
// foresees) can leave the outputs before it emptied; the answer names it all the same. An empty
// answer: all are open, each existing one emptied.
std::string open_output_files(std::span<OutputFile* const> outputs,
                              std::span<const InputFile> inputs = {},
                              const OutputFileCalls& calls = {});
