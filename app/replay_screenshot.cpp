/*
 * Unpacks a picture's pixels into RGBA bytes and has stb_image_write save them as a PNG under the
 * given path.
 */
#include "app/replay_screenshot.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool write_screenshot(const std::string& path, const Image& picture) {
  // 0xAARRGGBB to the bytes red, green, blue, alpha.
  std::vector<std::uint8_t> rgba;
  rgba.reserve(picture.pixels.size() * 4);
  for (const Pixel pixel : picture.pixels) {
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgba.push_back(static_cast<std::uint8_t>(pixel));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
  }
  // An empty picture returns false before the encoder is called. The last argument is the bytes
  // per row: 320 pixels make 1280.
  return picture.width > 0 && picture.height > 0 &&
         stbi_write_png(path.c_str(), picture.width, picture.height, 4, rgba.data(),
                        picture.width * 4) != 0;
}
