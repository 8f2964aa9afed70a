/*
 * Keeps one process-wide pointer to the clock in use, at first the system's, which active_clock
 * loads afresh on each call.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

class SystemClock final : public Clock {
 public:
  std::int64_t now_ms() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void sleep_ms(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  // 01:02:03 gives 3600 + 120 + 3 = 3723; the value drops back to 0 at midnight.
  std::int64_t local_seconds_of_day() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  }
};

SystemClock system_clock_instance;
// Atomic because the housekeeping and game threads read it while a test may swap clocks between
// runs.
std::atomic<Clock*> current_clock{&system_clock_instance};

}  // namespace

Clock& active_clock() {
  return *current_clock.load(std::memory_order_acquire);
}

// Only the pointer is kept, so the caller's clock must outlive its use; the release store pairs
// with active_clock's acquire load.
void use_clock(Clock* clock) {
  current_clock.store(clock != nullptr ? clock : &system_clock_instance, std::memory_order_release);
}
