// endless_pipe.h: the read end of a pipe that never ends, as a reader meets /dev/zero or a
// program that writes forever: a thread writes a start, then the same block again and again
// until the reader closes its end.
// POSIX pipes only; the writer's failed write (EPIPE) is its signal to stop.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

class EndlessPipe {
 public:
  EndlessPipe(std::string start, std::string block) {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) return;
    // A write to a pipe nobody reads any more fails instead of ending the test.
    ::signal(SIGPIPE, SIG_IGN);
    file_ = ::fdopen(ends[0], "rb");
    writer_ = std::thread([fd = ends[1], start = std::move(start), block = std::move(block)] {
      if (::write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size())) {
        while (::write(fd, block.data(), block.size()) > 0) {
        }
      }
      ::close(fd);
    });
  }
  ~EndlessPipe() {
    close();
    if (writer_.joinable()) writer_.join();
  }
  EndlessPipe(const EndlessPipe&) = delete;
  EndlessPipe& operator=(const EndlessPipe&) = delete;

  // nullptr when the pipe could not be made.
  std::FILE* file() { return file_; }
  void close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_ = nullptr;
  std::thread writer_;
};
