#include "platform/web/housekeeping.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdint>

#include "platform/backend.h"
#include "platform/web/clock.h"
#include "platform/web/dialog_window.h"
#include "platform/web/display.h"
#include "platform/web/keyboard.h"
#include "platform/web/page.h"
#include "platform/web/page_contract.h"

namespace {

long interval_id = 0;
std::uint64_t cycle = 0;

void tick(void*) {
  serve_error_dialog();
  housekeeping_cycle(cycle++);
}

}  // namespace

// The page's display is its timers: the housekeeping tick, the held keys' repeats
// (keyboard.cpp), and the animation frames that the game's sleeps ask for (display.cpp).
void run_display(int, char**) {
  interval_id = emscripten_set_interval(tick, kHousekeepingCycleMs, nullptr);
  start_repeating_held_keys();
}

void end_in_page(int status) {
  emscripten_clear_interval(interval_id);
  stop_repeating_held_keys();
  stop_repaint();
  close_error_dialog();
  stop_waking_the_game();
  page_program_ended(status);
}

// To start another game.
EMSCRIPTEN_KEEPALIVE void web_close() {
  request_close();
}
