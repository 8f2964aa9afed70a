// ailen in a web page: the program start for the browser. The game runs on the page's only
// thread and hands it back to the browser whenever it sleeps, and at least once every few
// milliseconds of unpaced frames; the page's timers do the display and housekeeping threads'
// work in between. The page has put the pictures into the working folder before this starts.
#include <emscripten.h>

#include <cstdint>

#include "game/run_game.h"
#include "platform/error_question.h"
#include "platform/frame_pace.h"
#include "platform/runtime.h"
#include "platform/time_of_day.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_display.h"
#include "platform/web/web_housekeeping.h"

namespace {

// A browser tab must not burn a core; the page's pace control and keys reach unpaced.
constexpr int kWebPace = 200;

std::uint32_t frames_begun = 0;

}  // namespace

// For the page's measurements: frames begun since the program started.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t web_frames_begun() {
  return frames_begun;
}

int main() {
  static WebClock clock;
  use_clock(&clock);
  set_exit_handler(end_in_page);
  set_error_handler(ask_error_question);
  set_frame_pace(kWebPace);
  start_repaint();
  start_housekeeping();
  sleep_until_just_before_next_second();
  take_clock_base();
  GameHost host;
  host.frame_begins = [](const GameState&) {
    ++frames_begun;
    yield_if_due();
  };
  run_game(host);
}
