// program_path.cpp: the running program's own file on Linux. The page has no program file, and
// never asks for one.
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/os.h"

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
