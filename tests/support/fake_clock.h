// fake_clock.h: a clock for tests. Sleeping advances time at once; an optional callback runs at
// every sleep, so a test can play another thread's part (e.g. housekeeping cycles) in step.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/clock.h"

class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::int64_t start_ms = 0, std::int64_t seconds_of_day = 43200)
      : now_(start_ms), seconds_of_day_(seconds_of_day) {}

  std::int64_t now_ms() override { return now_; }
  void sleep_ms(int milliseconds) override {
    now_ += milliseconds;
    slept_ += milliseconds;
    if (on_sleep_) on_sleep_(now_);
  }
  std::int64_t local_seconds_of_day() override { return seconds_of_day_; }

  void advance(std::int64_t milliseconds) { now_ += milliseconds; }
  void set_seconds_of_day(std::int64_t seconds) { seconds_of_day_ = seconds; }
  std::int64_t slept_ms() const { return slept_; }
  void on_sleep(std::function<void(std::int64_t now)> callback) { on_sleep_ = std::move(callback); }

 private:
  std::int64_t now_;
  std::int64_t seconds_of_day_;
  std::int64_t slept_ = 0;
  std::function<void(std::int64_t)> on_sleep_;
};

// Installs a FakeClock for the lifetime of a test and puts the system clock back afterwards.
class ScopedFakeClock {
 public:
  ScopedFakeClock() { use_clock(&clock_); }
  ~ScopedFakeClock() { use_clock(nullptr); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  FakeClock& operator*() { return clock_; }
  FakeClock* operator->() { return &clock_; }

 private:
  FakeClock clock_;
};
