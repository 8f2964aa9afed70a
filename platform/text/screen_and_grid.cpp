// screen_and_grid.cpp: open_screen and clear_screen, which start the text grid afresh with the
// screen. They belong to the text room, which sits above the screen: the screen never needs to
// know about text.
#include "platform/layer.h"
#include "platform/run_control/run_requests.h"
#include "platform/run_control/runtime_errors.h"
#include "platform/screen/image_limits.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace {

constexpr Pixel kOpaqueBlack = 0xFF000000u;

}  // namespace

void open_screen(int width, int height, int bits_per_pixel, unsigned error_line) {
  obey_stop_and_pause();
  // The screen is always 32 bits a pixel and, like any image, at most AILEN_MAX_IMAGE_SIDE on a
  // side; any other request leaves the screen as it is rather than allocate without bound.
  if (bits_per_pixel != 32 || width < 1 || height < 1 || width > AILEN_MAX_IMAGE_SIDE ||
      height > AILEN_MAX_IMAGE_SIDE) {
    raise_runtime_error(kErrorIllegalFunctionCall, error_line);
    return;
  }
  replace_screen(width, height);
  reset_text_state();
}

void clear_screen() {
  obey_stop_and_pause();
  fill_screen(kOpaqueBlack);
  home_text_cursor();
}
