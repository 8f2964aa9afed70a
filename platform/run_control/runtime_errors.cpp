#include "platform/run_control/runtime_errors.h"

#include <mutex>
#include <utility>

#include "platform/layer.h"
#include "platform/run_control/run_requests.h"
#include "platform/testing.h"

namespace {

// Set before the threads start, read by the game thread as it raises an error.
std::mutex handler_mutex;
ErrorHandler error_handler;

}  // namespace

void raise_runtime_error(const RuntimeErrorKind& kind, unsigned line) {
  park_if_stopping();
  ErrorHandler handler;
  {
    std::lock_guard lock(handler_mutex);
    handler = error_handler;
  }
  const bool go_on = !handler || handler(RuntimeError{kind.number, kind.message, line});
  if (!go_on) end_program();
}

void set_error_handler(ErrorHandler handler) {
  std::lock_guard lock(handler_mutex);
  error_handler = std::move(handler);
}

void reset_runtime_for_tests() {
  reset_run_requests_for_tests();
  set_error_handler(nullptr);
}
