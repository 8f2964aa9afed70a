/*
 * Splits an executable's path into folder and name and makes the folder current, passing failures
 * up as text.
 */
#include "platform/program/program_folder.h"

#include <cstring>

#include "platform/os/os.h"

std::string folder_of(std::string_view executable_path) {
  const std::size_t cut = executable_path.find_last_of("\\/:");
  if (cut == std::string_view::npos) return {};
  // The separator stays: "C:\g\ailen.exe" gives "C:\g\", and "C:ailen" gives "C:".
  return std::string(executable_path.substr(0, cut + 1));
}

std::string program_name_of(std::string_view argv0) {
  return std::string(argv0.substr(folder_of(argv0).size()));
}

std::string enter_folder_of(std::string_view executable_path) {
  const std::string folder = folder_of(executable_path);
  if (folder.empty()) {
    return "cannot enter the program's folder: its path '" + std::string(executable_path) +
           "' names none";
  }
  // The error number comes back as the result, so strerror takes `failure`, not errno.
  if (const int failure = enter_directory(folder); failure != 0) {
    return "cannot enter the program's folder '" + folder + "': " + std::strerror(failure);
  }
  return {};
}

std::string enter_executable_folder() {
  std::string problem;
  const std::string path = running_program_path(problem);
  return path.empty() ? problem : enter_folder_of(path);
}
