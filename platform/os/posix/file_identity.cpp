// file_identity.cpp: what a file is on POSIX systems (Linux and the page): its device and inode,
// which every link and spelling of one file share. A character device (a terminal, /dev/null)
// holds nothing to lose, and two outputs may share it, as on Windows, where only disk files
// have an identity.
#include <sys/stat.h>

#include "platform/os/os.h"

namespace {

std::optional<FileIdentity> identity_of(const struct stat& status) {
  if (S_ISCHR(status.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> open_file_identity(std::FILE* file) {
  struct stat status {};
  if (file == nullptr || ::fstat(::fileno(file), &status) != 0) return std::nullopt;
  return identity_of(status);
}

// Through symbolic links, as opening the path would go.
std::optional<FileIdentity> path_identity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return identity_of(status);
}

// Every name is a file's name here.
std::string reserved_device_name(const std::string&) {
  return {};
}
