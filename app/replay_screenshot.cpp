#include "app/replay_screenshot.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/screen.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool write_screenshot(const std::string& path) {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  {
    std::lock_guard lock(screen_mutex());
    width = screen_image().width;
    height = screen_image().height;
    pixels = screen_image().pixels;
  }
  // 0xAARRGGBB to the bytes red, green, blue, alpha.
  std::vector<std::uint8_t> rgba;
  rgba.reserve(pixels.size() * 4);
  for (const Pixel pixel : pixels) {
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgba.push_back(static_cast<std::uint8_t>(pixel));
    rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
  }
  return width > 0 && height > 0 &&
         stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}
