#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {

// A canvas takes bytes red, green, blue, alpha; the screen's alpha plays no part in the picture.
const std::uint8_t* opaque_rgba(const Pixel* pixels, int width, int height) {
  static std::vector<std::uint32_t> rgba;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    const Pixel p = pixels[i];
    // Little-endian: the lowest byte comes first in memory.
    rgba[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  }
  return reinterpret_cast<const std::uint8_t*>(rgba.data());
}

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

}  // namespace

void page_show_picture(const Pixel* pixels, int width, int height) {
  show_picture_js(opaque_rgba(pixels, width, height), width, height);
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
