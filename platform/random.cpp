// random.cpp: the time of day from the clock base, and the 24-bit linear congruential generator.

#include "platform/random.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/clock.h"
#include "platform/layer.h"

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kMsPerSecond = 1000;
// The old PC timer ticked 18.2 times a second; clock_seconds keeps to that grid.
constexpr double kTicksPerSecond = 18.2;

constexpr std::uint32_t kStateMask = 0xFFFFFF;
constexpr std::uint32_t kMultiplier = 16598013;
constexpr std::uint32_t kIncrement = 12820163;
constexpr float kStateRange = 16777216.0f;  // 2^24

// Taken once at program start; atomics so that a later reader on another thread is well defined.
std::atomic<std::int64_t> base_time_of_day_ms{0};
std::atomic<std::int64_t> base_process_ms{0};

// Only the game thread draws random numbers.
std::uint32_t generator_state = 0x50000;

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

void seed_random(double seed) {
  // memcpy rather than std::bit_cast, which the web build's standard library lacks.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  std::uint32_t h = static_cast<std::uint32_t>(bits >> 32);
  h ^= h >> 16;
  generator_state = ((h & 0xFFFF) << 8) | (generator_state & 0xFF);
}

float random_unit() {
  generator_state = (generator_state * kMultiplier + kIncrement) & kStateMask;
  return static_cast<float>(generator_state) / kStateRange;
}

std::uint32_t random_state() {
  return generator_state;
}

void set_random_state(std::uint32_t state) {
  generator_state = state & kStateMask;
}
