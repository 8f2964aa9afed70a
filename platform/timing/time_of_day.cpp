// time_of_day.cpp: the clock base, the time of day counted on from it, and clock_seconds.

#include "platform/timing/time_of_day.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/layer.h"
#include "platform/run_control/clock.h"

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kMsPerSecond = 1000;
// The old PC timer ticked 18.2 times a second; clock_seconds keeps to that grid.
constexpr double kTicksPerSecond = 18.2;

// Taken once at program start; atomics so that a later reader on another thread is well defined.
std::atomic<std::int64_t> base_time_of_day_ms{0};
std::atomic<std::int64_t> base_process_ms{0};

}  // namespace

void take_clock_base() {
  Clock& clock = active_clock();
  // Busy-waits on purpose: the base must fall on the edge of a second, not up to a pause later.
  const std::int64_t first = clock.local_seconds_of_day();
  std::int64_t second = first;
  while (second == first) {
    second = clock.local_seconds_of_day();
  }
  base_process_ms.store(clock.now_ms());
  base_time_of_day_ms.store(second * kMsPerSecond);
}

std::int64_t time_of_day_ms() {
  const std::int64_t elapsed = active_clock().now_ms() - base_process_ms.load();
  const std::int64_t ms = (base_time_of_day_ms.load() + elapsed) % kMsPerDay;
  return ms < 0 ? ms + kMsPerDay : ms;
}

float clock_seconds() {
  const double ticks = static_cast<double>(time_of_day_ms()) / 1000.0 * kTicksPerSecond;
  return static_cast<float>(std::nearbyint(ticks) / kTicksPerSecond);
}
