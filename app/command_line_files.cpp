#include "app/command_line_files.h"

#include <filesystem>
#include <system_error>

std::string absolute_path(const std::string& path) {
  if (path.empty() || path == "-") return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

std::FILE* open_output(const std::string& path) {
  return path == "-" ? stdout : std::fopen(path.c_str(), "wb");
}
