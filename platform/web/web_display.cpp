#include "platform/web/web_display.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/picture_placement.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_page.h"

namespace {

bool repainting = false;
ScreenMode screen_mode;

// The page paints the screen itself when the game sleeps with a whole picture on it: once per
// animation frame at most, and never per game frame, whose pictures are not copied at all here.
EM_BOOL repaint(double, void*) {
  if (!repainting) return EM_FALSE;
  if (!screen_has_new_whole_picture()) return EM_TRUE;
  const Image& screen = screen_image();
  // The screen is empty before open_screen; the canvas stays black meanwhile.
  if (screen.width > 0) page_show_picture(screen.pixels.data(), screen.width, screen.height);
  return EM_TRUE;
}

}  // namespace

void start_repaint() {
  publish_without_copies();
  repainting = true;
  emscripten_request_animation_frame_loop(repaint, nullptr);
}

void stop_repaint() {
  repainting = false;
}

// The page's side of full screen: Alt+Enter or its button moves to the next mode (the result says
// whether that mode is full screen); leaving full screen by the browser's own means (Escape) goes
// back to the window; the page asks where the picture goes in an area of the given size.
extern "C" {

EMSCRIPTEN_KEEPALIVE int web_next_screen_mode() {
  screen_mode = next_screen_mode(screen_mode);
  return screen_mode.full_screen ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_left_full_screen() {
  screen_mode = ScreenMode{};
}

// x, y, width and height of the picture, valid until the next call.
EMSCRIPTEN_KEEPALIVE const int* web_place_picture(int picture_width, int picture_height,
                                                  int area_width, int area_height) {
  static int rect[4];
  const PlacedRect placed = screen_mode.full_screen
                                ? place_picture(screen_mode.placement, picture_width,
                                                picture_height, area_width, area_height)
                                : PlacedRect{0, 0, picture_width, picture_height};
  rect[0] = placed.x;
  rect[1] = placed.y;
  rect[2] = placed.width;
  rect[3] = placed.height;
  return rect;
}
}
