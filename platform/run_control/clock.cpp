/*
 * Reads elapsed time from the steady clock and the time of day from local time, through one static
 * instance. Two atomic pointers choose the clock handed out: the active one falls back to that
 * instance, the prompt's to whichever clock is active at the call. Both keep a bare pointer, so a
 * clock put in place must outlive its use.
 */
#include "platform/run_control/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "platform/os/os.h"

namespace {

class SystemClock final : public Clock {
 public:
  std::int64_t now_ms() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void sleep_ms(int milliseconds) override {
    // Widened before multiplying, since an int product would overflow past 2147483 ms.
    sleep_until_steady_us(now_us() + std::int64_t{milliseconds} * 1000);
  }

  std::int64_t now_us() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void sleep_until_us(std::int64_t deadline_us) override { sleep_until_steady_us(deadline_us); }

  std::int64_t local_seconds_of_day() override {
    const std::tm local = local_time_now();
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  }
};

SystemClock system_clock_instance;
// Atomic because the housekeeping and game threads read it while a test may swap clocks between
// runs.
std::atomic<Clock*> current_clock{&system_clock_instance};
std::atomic<Clock*> current_prompt_clock{nullptr};

}  // namespace

void Clock::sleep_until_us(std::int64_t deadline_us) {
  const std::int64_t left_us = deadline_us - now_us();
  // With 1500 us left this sleeps 2 ms; plain division would give 1 ms and wake 500 us early.
  if (left_us > 0) sleep_ms(static_cast<int>((left_us + 999) / 1000));
}

Clock& system_clock() {
  return system_clock_instance;
}

Clock& active_clock() {
  return *current_clock.load(std::memory_order_acquire);
}

void use_clock(Clock* clock) {
  current_clock.store(clock != nullptr ? clock : &system_clock_instance, std::memory_order_release);
}

Clock& prompt_clock() {
  Clock* const clock = current_prompt_clock.load(std::memory_order_acquire);
  return clock != nullptr ? *clock : active_clock();
}

void use_prompt_clock(Clock* clock) {
  current_prompt_clock.store(clock, std::memory_order_release);
}
