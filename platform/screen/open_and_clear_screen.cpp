// open_and_clear_screen.cpp: open_screen and clear_screen, the two operations that start both the
// screen and its text grid afresh. They live here, above both, so that the screen never needs to
// know about text.
#include "platform/layer.h"
#include "platform/program/runtime.h"
#include "platform/screen/image_limits.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace {

constexpr Pixel kOpaqueBlack = 0xFF000000u;

}  // namespace

void open_screen(int width, int height, int bits_per_pixel, unsigned error_line) {
  serve_requests();
  // The screen is always 32 bits a pixel and, like any image, at most AILEN_MAX_IMAGE_SIDE on a
  // side; any other request leaves the screen as it is rather than allocate without bound.
  if (bits_per_pixel != 32 || width < 1 || height < 1 || width > AILEN_MAX_IMAGE_SIDE ||
      height > AILEN_MAX_IMAGE_SIDE) {
    raise_runtime_error(kErrorIllegalFunctionCall, "Illegal function call", error_line);
    return;
  }
  replace_screen(width, height);
  reset_text_state();
}

void clear_screen() {
  serve_requests();
  fill_screen(kOpaqueBlack);
  home_text_cursor();
}
