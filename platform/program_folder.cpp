#include "platform/program_folder.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string folder_of(std::string_view executable_path) {
  const std::size_t cut = executable_path.find_last_of("\\/:");
  if (cut == std::string_view::npos) return {};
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
  if (chdir(folder.c_str()) != 0) {
    return "cannot enter the program's folder '" + folder + "': " + std::strerror(errno);
  }
  return {};
}

std::string enter_executable_folder() {
  // /proc/self/exe names the file actually running, whatever argv[0] or the working directory say.
  // A program whose file has been deleted reads "/x/ailen (deleted)" there; its folder is still
  // entered unless that is gone too.
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length < 0) {
    return std::string("cannot read /proc/self/exe to find the program's folder: ") +
           std::strerror(errno);
  }
  return enter_folder_of(std::string_view(path, static_cast<std::size_t>(length)));
}
