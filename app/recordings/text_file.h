// text_file.h: a whole file read into memory, as the tools' input files are.
#pragma once

#include <optional>
#include <string>

// The file's bytes, or nothing when it cannot be opened or read in full (a folder included).
std::optional<std::string> read_text_file(const std::string& path);
