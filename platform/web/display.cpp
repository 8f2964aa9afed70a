#include "platform/web/display.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>

#include "platform/backend.h"
#include "platform/web/page.h"
#include "platform/web/page_contract.h"

namespace {

bool repainting = false;
bool repaint_asked = false;
bool sleeping_with_whole_picture = false;
std::uint64_t painted_changes = ~std::uint64_t{0};
ScreenMode screen_mode;

// The page paints the screen itself, at the animation frame after the game has gone to sleep with
// a whole picture on a screen that may have changed: once per animation frame at most, never per
// game frame, and not at all while the screen stays as it is.
void paint_screen() {
  const Image& screen = screen_image();
  painted_changes = screen_changes();
  // The screen is empty before open_screen; the canvas stays black meanwhile.
  if (screen.width > 0) page_show_picture(screen.pixels.data(), screen.width, screen.height);
}

// A place for the page, valid until the next one.
const int* handed_over(const PlacedRect& placed) {
  static int rect[4];
  rect[0] = placed.x;
  rect[1] = placed.y;
  rect[2] = placed.width;
  rect[3] = placed.height;
  return rect;
}

EM_BOOL repaint(double, void*) {
  repaint_asked = false;
  if (repainting && sleeping_with_whole_picture) paint_screen();
  return EM_FALSE;
}

}  // namespace

// The page paints the screen itself, so presentation only counts the pictures handed over.
void prepare_backend() {
  publish_without_copies();
  repainting = true;
}

void game_sleeps(bool whole_picture) {
  sleeping_with_whole_picture = whole_picture;
  if (!whole_picture || !repainting || repaint_asked || screen_changes() == painted_changes) {
    return;
  }
  repaint_asked = true;
  emscripten_request_animation_frame(repaint, nullptr);
}

void game_wakes() {
  sleeping_with_whole_picture = false;
}

void stop_repaint() {
  // The program may end before an animation frame has painted the last picture handed over (the
  // one a window would show last): the canvas gets it now, while the screen still holds it.
  if (repainting && screen_holds_picture_handed_over()) paint_screen();
  repainting = false;
}

// The page's side of full screen, which follows the desktop window's Alt+Enter cycle.
EMSCRIPTEN_KEEPALIVE bool web_next_screen_mode() {
  screen_mode = next_screen_mode(screen_mode);
  return screen_mode.full_screen;
}

EMSCRIPTEN_KEEPALIVE void web_left_full_screen() {
  screen_mode = ScreenMode{};
}

EMSCRIPTEN_KEEPALIVE const int* web_place_picture(int picture_width, int picture_height,
                                                  int area_width, int area_height) {
  return handed_over(screen_mode.full_screen
                         ? place_picture(screen_mode.placement, picture_width, picture_height,
                                         area_width, area_height)
                         : PlacedRect{0, 0, picture_width, picture_height});
}

EMSCRIPTEN_KEEPALIVE const int* web_place_at_whole_scale(int picture_width, int picture_height,
                                                         int area_width, int area_height) {
  return handed_over(
      place_picture(Placement::integer, picture_width, picture_height, area_width, area_height));
}
