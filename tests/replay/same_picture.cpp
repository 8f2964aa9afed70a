// same_picture ACTUAL EXPECTED: whether two PNG files hold the same picture, pixel for pixel, as
// the game's own image loader decodes them, so that a screenshot is compared with its golden
// picture and not with the bytes one PNG writer happens to make. Status 0: the same; 1: they
// differ, and standard error says where first; 2: a file could not be read.
#include <cstddef>
#include <cstdio>

#include "platform/layer.h"
#include "platform/screen/screen.h"
#include "platform/testing.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: same_picture ACTUAL EXPECTED\n");
    return 2;
  }
  const Image* pictures[2] = {};
  for (int i = 0; i < 2; ++i) {
    pictures[i] = find_image(load_image(argv[i + 1]));
    if (pictures[i] == nullptr) {
      std::fprintf(stderr, "same_picture: cannot read the picture '%s'\n", argv[i + 1]);
      return 2;
    }
  }
  const Image& actual = *pictures[0];
  const Image& expected = *pictures[1];
  if (actual.width != expected.width || actual.height != expected.height) {
    std::fprintf(stderr, "same_picture: %s is %d x %d, %s is %d x %d\n", argv[1], actual.width,
                 actual.height, argv[2], expected.width, expected.height);
    return 1;
  }
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    if (actual.pixels[i] != expected.pixels[i]) {
      std::fprintf(
          stderr, "same_picture: %s differs from %s first at x %zu, y %zu: 0x%08X, not 0x%08X\n",
          argv[1], argv[2], i % static_cast<std::size_t>(actual.width),
          i / static_cast<std::size_t>(actual.width), actual.pixels[i], expected.pixels[i]);
      return 1;
    }
  }
  return 0;
}
