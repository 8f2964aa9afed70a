#include "platform/run_control/run_requests.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/layer.h"
#include "platform/os/os.h"
#include "platform/run_control/clock.h"
#include "platform/testing.h"

namespace {

std::atomic<bool> close_flag{false};
std::atomic<bool> stop_flag{false};
std::atomic<bool> stopped_flag{false};
std::atomic<bool> pause_flag{false};
// Housekeeping's alone: how long it has waited for the game thread to stop.
int waited_for_stop_ms = 0;

std::mutex exit_handler_mutex;
ExitHandler exit_handler;

// The game thread stops for good: it reports that it has stopped and waits for the process to end.
[[noreturn]] void park_game_thread() {
  stopped_flag.store(true, std::memory_order_release);
  for (;;) active_clock().sleep_ms(16);
}

}  // namespace

void request_close() {
  close_flag.store(true, std::memory_order_release);
}

bool close_requested() {
  return close_flag.load(std::memory_order_acquire);
}

void park_if_stopping() {
  if (close_flag.load(std::memory_order_acquire) || stop_flag.load(std::memory_order_acquire)) {
    park_game_thread();
  }
}

void obey_stop_and_pause() {
  park_if_stopping();
  while (pause_flag.load(std::memory_order_acquire)) {
    active_clock().sleep_ms(10);
    park_if_stopping();
  }
}

void request_pause() {
  pause_flag.store(true, std::memory_order_release);
}

bool paused() {
  return pause_flag.load(std::memory_order_acquire);
}

bool consume_key_if_paused() {
  return pause_flag.exchange(false, std::memory_order_acq_rel);
}

bool game_thread_stopped() {
  return stopped_flag.load(std::memory_order_acquire);
}

void step_close_request(int cycle_ms) {
  stop_flag.store(true, std::memory_order_release);
  if (game_thread_stopped() || waited_for_stop_ms >= kStopWaitLimitMs) exit_process(0);
  waited_for_stop_ms += cycle_ms;
}

void end_program() {
  request_close();
  park_game_thread();
}

void set_exit_handler(ExitHandler handler) {
  std::lock_guard lock(exit_handler_mutex);
  exit_handler = std::move(handler);
}

void exit_process(int status) {
  ExitHandler handler;
  {
    std::lock_guard lock(exit_handler_mutex);
    handler = exit_handler;
  }
  if (handler) handler(status);
  // Not exit(): the display and game threads are still alive, and static destructors running
  // under them would race with them.
  std::fflush(nullptr);
  end_process_now(status);
}

void reset_run_requests_for_tests() {
  close_flag = false;
  stop_flag = false;
  stopped_flag = false;
  pause_flag = false;
  waited_for_stop_ms = 0;
  std::lock_guard lock(exit_handler_mutex);
  exit_handler = nullptr;
}
