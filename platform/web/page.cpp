#include "platform/web/page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/web/page_contract.h"

namespace {

// A canvas takes bytes red, green, blue, alpha; the screen's alpha plays no part in the picture.
// Plain loops over whole arrays, which the compiler turns into vector instructions.
void to_opaque_rgba(const Pixel* pixels, std::vector<std::uint32_t>& rgba) {
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    const Pixel p = pixels[i];
    // Little-endian: the lowest byte comes first in memory.
    rgba[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  }
}

const std::uint8_t* opaque_rgba(const Pixel* pixels, int width, int height) {
  static std::vector<std::uint32_t> rgba;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  to_opaque_rgba(pixels, rgba);
  return reinterpret_cast<const std::uint8_t*>(rgba.data());
}

// Whether two pictures of the same size differ, a block at a time (the C library's memcmp goes a
// byte at a time here).
bool differ(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  constexpr std::size_t kBlock = 256;
  for (std::size_t start = 0; start < a.size(); start += kBlock) {
    const std::size_t end = std::min(a.size(), start + kBlock);
    std::uint32_t difference = 0;
    for (std::size_t i = start; i < end; ++i) difference |= a[i] ^ b[i];
    if (difference != 0) return true;
  }
  return false;
}

}  // namespace

// The views of the game's memory are valid only during the call: the page copies what it keeps.
// clang-format off
EM_JS(void, show_picture_js, (const std::uint8_t* rgba, int width, int height), {
  Module.page.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, show_dialog_js, (const char* title, const std::uint8_t* rgba, int width, int height), {
  Module.page.showDialog(UTF8ToString(title), HEAPU8.subarray(rgba, rgba + width * height * 4),
                         width, height);
});
// clang-format on

EM_JS(void, hide_dialog_js, (), { Module.page.hideDialog(); });

EM_JS(void, program_ended_js, (int status), { Module.page.programEnded(status); });

void page_show_picture(const Pixel* pixels, int width, int height) {
  // The picture shown last, and the one to show: a picture that shows nothing new is not painted
  // again, so a still screen costs the page a conversion and a comparison only.
  static std::vector<std::uint32_t> shown;
  static std::vector<std::uint32_t> next;
  static int shown_width = 0;
  next.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  to_opaque_rgba(pixels, next);
  if (width == shown_width && next.size() == shown.size() && !differ(next, shown)) return;
  shown.swap(next);
  shown_width = width;
  show_picture_js(reinterpret_cast<const std::uint8_t*>(shown.data()), width, height);
}

void page_show_dialog(const std::string& title, const Pixel* pixels, int width, int height) {
  show_dialog_js(title.c_str(), opaque_rgba(pixels, width, height), width, height);
}

void page_hide_dialog() {
  hide_dialog_js();
}

void page_program_ended(int status) {
  program_ended_js(status);
}
