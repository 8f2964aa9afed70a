// files.cpp: reading and writing the files the programs name, on POSIX systems: Linux and the page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/os.h"

namespace {

// Owns one descriptor, so every early return in read_regular_file closes it. Copying is deleted
// because two owners would close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// Opening does not block: a FIFO would wait for a writer.
std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path,
                                                           std::size_t limit) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat status {};
  // The type and size are taken from the open descriptor, not from the path, so they belong to the
  // very file that is read.
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  // read may deliver less than was asked, so each pass continues at `filled`. An empty file skips
  // the loop and gives an empty vector, not nullopt.
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) return std::nullopt;
    if (got == 0) break;  // shrunk while we read: what is there is the file
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::FILE* open_file(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

std::FILE* open_keeping_content(const std::string& path, bool& created) {
  // O_EXCL makes the open fail with EEXIST when the path exists, so success proves that this call
  // made the file. Neither open passes O_TRUNC, which keeps existing content.
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  created = descriptor >= 0;
  if (descriptor < 0 && errno == EEXIST) descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    // close and unlink may overwrite errno, so fdopen's reason is put back for the caller. Only a
    // file made here is removed.
    const int reason = errno;
    ::close(descriptor);
    if (created) ::unlink(path.c_str());
    errno = reason;
  }
  return file;
}

// A stream that is no regular file counts as success with nothing done; only a failed ftruncate
// gives false.
bool empty_regular_file(std::FILE* file) {
  struct stat status {};
  const int descriptor = ::fileno(file);
  return ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
         ::ftruncate(descriptor, 0) == 0;
}

void remove_file(const std::string& path) {
  ::unlink(path.c_str());
}
