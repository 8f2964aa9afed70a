// process.cpp: the program's arguments, streams, file, folder and end on Linux (and in the page).
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os.h"

std::vector<std::string> program_arguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

// Linux streams carry bytes as they are, and a program started from a terminal writes there.
void prepare_standard_streams() {}

std::string running_program_path(std::string& problem) {
  // /proc/self/exe names the file actually running, whatever argv[0] or the working directory say.
  // A program whose file has been deleted reads "/x/ailen (deleted)" there; its folder is still
  // entered unless that is gone too.
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length < 0) {
    problem = std::string("cannot read /proc/self/exe to find the program's folder: ") +
              std::strerror(errno);
    return {};
  }
  return std::string(path, static_cast<std::size_t>(length));
}

int enter_directory(const std::string& path) {
  return chdir(path.c_str()) == 0 ? 0 : errno;
}

void end_process_now(int status) {
  _exit(status);
}
