#include "app/recordings/text_file.h"

#include <cstdio>

#include "platform/os/os.h"

std::optional<std::string> read_text_file(const std::string& path) {
  std::FILE* file = open_file(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  const bool readable = std::ferror(file) == 0;
  std::fclose(file);
  if (!readable) return std::nullopt;
  return text;
}
