// program_folder.h: the game finds its images next to its executable, wherever it was started.
#pragma once

#include <string>
#include <string_view>

// The executable's path cut after its last "\", "/" or ":"; empty when it has none of them.
std::string folder_of(std::string_view executable_path);

// The name of the executable as it was started, without its folder ("ailen").
std::string program_name_of(std::string_view argv0);

// Makes the folder of the executable at `executable_path` the working directory. Returns an
// empty text, or what failed and why, in one line: "cannot enter the program's folder '/x/': No
// such file or directory".
std::string enter_folder_of(std::string_view executable_path);

// Makes the running executable's folder the working directory. Returns an empty text, or what
// failed and why, as enter_folder_of does.
std::string enter_executable_folder();
