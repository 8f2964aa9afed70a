// image_file.cpp: load_image, from a file on disk to a registered image.
#include <stb_image.h>

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/os/os.h"
#include "platform/screen/png_check.h"
#include "platform/screen/screen.h"

namespace {

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// A sound PNG to 0xAARRGGBB pixels; the decoder gives 8-bit red, green, blue, alpha.
std::optional<Image> decode_png(const std::vector<std::uint8_t>& file) {
  int width = 0;
  int height = 0;
  int channels_in_file = 0;
  const std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_memory(
      file.data(), static_cast<int>(file.size()), &width, &height, &channels_in_file, 4));
  if (!rgba) return std::nullopt;
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const stbi_uc* source = rgba.get();
  for (Pixel& pixel : image.pixels) {
    pixel = Pixel{source[3]} << 24 | Pixel{source[0]} << 16 | Pixel{source[1]} << 8 | source[2];
    source += 4;
  }
  return image;
}

}  // namespace

ImageHandle load_image(std::string_view file_name) {
  // A name with a NUL in it would open some other, shorter name.
  if (file_name.empty() || file_name.find('\0') != std::string_view::npos) return -1;
  try {
    const std::optional<std::vector<std::uint8_t>> file =
        read_regular_file(std::string(file_name), kMaxPngFileBytes);
    // PNG is the one format read (see stb_image.c), known by its signature.
    if (!file || !png_is_sound(*file)) return -1;
    std::optional<Image> image = decode_png(*file);
    if (!image) return -1;
    return add_image(std::move(*image));
  } catch (const std::bad_alloc&) {
    return -1;
  }
}
