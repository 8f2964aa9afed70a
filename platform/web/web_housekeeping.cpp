#include "platform/web/web_housekeeping.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdint>

#include "platform/backend.h"
#include "platform/web/page_contract.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_dialog.h"
#include "platform/web/web_display.h"
#include "platform/web/web_page.h"

namespace {

// Two cycles of the desktop's housekeeping thread: a 15 ms and a 1 ms pause.
constexpr int kCycleMs = 16;

long interval_id = 0;
std::uint64_t cycle = 0;
int waited_for_stop_ms = 0;

// The desktop's carry_out_close_request waits in pauses for the game thread; a timer cannot
// pause, so it looks once a cycle instead, with the same limit.
void serve_close_request() {
  if (game_thread_stopped() || waited_for_stop_ms >= kStopWaitLimitMs) exit_process(0);
  waited_for_stop_ms += kCycleMs;
}

void tick(void*) {
  serve_error_dialog();
  if (close_requested()) {
    serve_close_request();
    return;
  }
  housekeeping_cycle(cycle++);
}

}  // namespace

void start_housekeeping() {
  interval_id = emscripten_set_interval(tick, kCycleMs, nullptr);
}

void end_in_page(int status) {
  emscripten_clear_interval(interval_id);
  stop_repaint();
  close_error_dialog();
  stop_waking_the_game();
  page_program_ended(status);
}

// To start another game.
EMSCRIPTEN_KEEPALIVE void web_close() {
  request_close();
}
