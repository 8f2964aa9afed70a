#include "app/command_line_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

std::string absolute_path(const std::string& path) {
  if (path.empty() || path == "-") return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

namespace {

struct OpenedFile {
  OutputFile* output;
  std::FILE* file;
  bool created;  // did not exist before: removed again if the start is refused
};

// Opens the file to write without touching what it holds, so that a refused start can leave it
// as it was; nullptr with errno set when it cannot be opened.
std::FILE* open_keeping_content(const std::string& path, bool& created) {
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  created = descriptor >= 0;
  if (descriptor < 0 && errno == EEXIST) descriptor = ::open(path.c_str(), O_WRONLY);
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    const int reason = errno;
    ::close(descriptor);
    if (created) ::unlink(path.c_str());
    errno = reason;
  }
  return file;
}

std::string refusal(const OutputFile& output, int reason) {
  return "cannot write " + std::string(output.what) + " '" + output.path +
         "': " + std::strerror(reason);
}

void give_up(const std::vector<OpenedFile>& opened) {
  for (const OpenedFile& file : opened) {
    std::fclose(file.file);
    if (file.created) ::unlink(file.output->path.c_str());
    file.output->file = nullptr;
  }
}

// Empties a file opened without losing its content; devices and pipes have none to lose.
bool empty_file(std::FILE* file) {
  struct stat status {};
  const int descriptor = ::fileno(file);
  return ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
         ::ftruncate(descriptor, 0) == 0;
}

}  // namespace

std::string open_output_files(std::span<OutputFile* const> outputs) {
  std::vector<OpenedFile> opened;
  for (OutputFile* output : outputs) {
    if (output->path.empty()) continue;
    if (output->dash_is_standard_output && output->path == "-") {
      output->file = stdout;
      continue;
    }
    bool created = false;
    std::FILE* file = open_keeping_content(output->path, created);
    if (file == nullptr) {
      const int reason = errno;
      give_up(opened);
      return refusal(*output, reason);
    }
    opened.push_back({output, file, created});
  }
  // Only now that every file is open is any of them emptied.
  for (const OpenedFile& file : opened) {
    if (!empty_file(file.file)) {
      const int reason = errno;
      give_up(opened);
      return refusal(*file.output, reason);
    }
    file.output->file = file.file;
  }
  return {};
}
