// command_line_files.h: the files both programs are told to write.
#pragma once

#include <cstdio>
#include <string>

// The path taken from the folder the program was started in, which it then leaves for another
// (its own, or the pictures' folder). The empty text and "-" stay as they are.
std::string absolute_path(const std::string& path);

// Opens a file to write from its start, "-" being standard output; nullptr when it cannot be.
std::FILE* open_output(const std::string& path);
