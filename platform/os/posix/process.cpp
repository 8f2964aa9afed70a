// process.cpp: the program's arguments, streams, folder and end on POSIX systems: Linux and the
// page.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/os.h"

std::vector<std::string> program_arguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

// POSIX streams carry bytes as they are, and a program started from a terminal writes there.
void prepare_standard_streams() {}

int enter_directory(const std::string& path) {
  return chdir(path.c_str()) == 0 ? 0 : errno;
}

void end_process_now(int status) {
  _exit(status);
}

void without_standard_error(const std::function<void()>& work) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int nothing = open("/dev/null", O_WRONLY);
  if (saved >= 0 && nothing >= 0) dup2(nothing, STDERR_FILENO);
  if (nothing >= 0) close(nothing);
  work();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
}
