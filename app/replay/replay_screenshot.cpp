/*
 * Unpacks a picture's pixels into RGBA bytes and has stb_image_write encode them as PNG through a
 * callback onto an open stream. The library's implementation is compiled here, which a program may
 * do in just one source file.
 */
#include "app/replay/replay_screenshot.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/os/os.h"

namespace {

// The callback can't report a short write; the stream's error flag keeps it for the check after
// encoding.
void write_to_file(void* file, void* data, int size) {
  std::fwrite(data, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(file));
}

}  // namespace

bool write_screenshot(std::FILE* file, const Image& picture) {
  // 0xAARRGGBB to the bytes red, green, blue, alpha.
  std::vector<std::uint8_t> rgba;
  rgba.reserve(picture.pixels.size() * 4);
  for (const Pixel pixel : picture.pixels) {
    // 0xFF102030 becomes the bytes 10, 20, 30, FF.
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgba.push_back(static_cast<std::uint8_t>(pixel));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
  }
  const bool encoded = picture.width > 0 && picture.height > 0 &&
                       stbi_write_png_to_func(write_to_file, file, picture.width, picture.height, 4,
                                              rgba.data(), picture.width * 4) != 0;
  const bool written = std::ferror(file) == 0;
  // Closing comes first in the condition so that it happens even when encoding failed; it also
  // flushes, which can fail.
  return std::fclose(file) == 0 && encoded && written;
}

bool write_screenshot(const std::string& path, const Image& picture) {
  std::FILE* file = open_file(path, "wb");
  return file != nullptr && write_screenshot(file, picture);
}
