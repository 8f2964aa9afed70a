#include "platform/program/runtime.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/layer.h"
#include "platform/os/os.h"
#include "platform/random_and_clock/clock.h"
#include "platform/testing.h"

namespace {

std::atomic<bool> close_flag{false};
std::atomic<bool> stop_flag{false};
std::atomic<bool> stopped_flag{false};
std::atomic<bool> pause_flag{false};

std::mutex handlers_mutex;
ErrorHandler error_handler;
ExitHandler exit_handler;

// The game thread stops for good: it reports that it has stopped and waits for the process to end.
[[noreturn]] void park_game_thread() {
  stopped_flag.store(true, std::memory_order_release);
  for (;;) active_clock().sleep_ms(16);
}

bool must_stop() {
  return close_flag.load(std::memory_order_acquire) || stop_flag.load(std::memory_order_acquire);
}

}  // namespace

void request_close() {
  close_flag.store(true, std::memory_order_release);
}

bool close_requested() {
  return close_flag.load(std::memory_order_acquire);
}

void serve_requests() {
  if (must_stop()) park_game_thread();
  while (pause_flag.load(std::memory_order_acquire)) {
    active_clock().sleep_ms(10);
    if (must_stop()) park_game_thread();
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

void carry_out_close_request() {
  stop_flag.store(true, std::memory_order_release);
  // A game thread that never reaches its next step (which cannot happen in this game) must not
  // keep a closed window's process alive.
  for (int waited = 0; !game_thread_stopped() && waited < kStopWaitLimitMs; waited += 16) {
    active_clock().sleep_ms(16);
  }
  exit_process(0);
}

void end_program() {
  request_close();
  park_game_thread();
}

void raise_runtime_error(unsigned number, const char* message, unsigned line) {
  if (must_stop()) park_game_thread();
  ErrorHandler handler;
  {
    std::lock_guard lock(handlers_mutex);
    handler = error_handler;
  }
  const bool go_on = !handler || handler(RuntimeError{number, message, line});
  if (!go_on) end_program();
}

void set_error_handler(ErrorHandler handler) {
  std::lock_guard lock(handlers_mutex);
  error_handler = std::move(handler);
}

void set_exit_handler(ExitHandler handler) {
  std::lock_guard lock(handlers_mutex);
  exit_handler = std::move(handler);
}

void exit_process(int status) {
  ExitHandler handler;
  {
    std::lock_guard lock(handlers_mutex);
    handler = exit_handler;
  }
  if (handler) handler(status);
  // Not exit(): the display and game threads are still alive, and static destructors running
  // under them would race with them.
  std::fflush(nullptr);
  end_process_now(status);
}

void reset_runtime_for_tests() {
  close_flag = false;
  stop_flag = false;
  stopped_flag = false;
  pause_flag = false;
  std::lock_guard lock(handlers_mutex);
  error_handler = nullptr;
  exit_handler = nullptr;
}
