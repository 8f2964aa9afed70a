#include "app/run/command_line_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/os/os.h"

std::string absolute_path(const std::string& path) {
  if (path.empty() || path == "-") return path;
  // Through UTF-8 both ways: on Windows a plain std::string would be read in the ANSI code page.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(
      std::u8string_view(reinterpret_cast<const char8_t*>(path.data()), path.size()), error);
  if (error) return path;
  const std::u8string utf8 = absolute.u8string();
  return std::string(utf8.begin(), utf8.end());
}

namespace {

struct OpenedFile {
  OutputFile* output;
  std::FILE* file;
  bool created;  // did not exist before: removed again if the start is refused
};

std::string refusal(const OutputFile& output, int reason) {
  return "cannot write " + std::string(output.what) + " '" + output.path +
         "': " + std::strerror(reason);
}

void give_up(const std::vector<OpenedFile>& opened) {
  for (const OpenedFile& file : opened) {
    std::fclose(file.file);
    if (file.created) remove_file(file.output->path);
    file.output->file = nullptr;
  }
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
    if (!empty_regular_file(file.file)) {
      const int reason = errno;
      give_up(opened);
      return refusal(*file.output, reason);
    }
    file.output->file = file.file;
  }
  return {};
}
