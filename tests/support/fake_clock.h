// fake_clock.h: a clock for tests. Sleeping advances time at once; an optional callback runs at
// every sleep, so a test can play another thread's part (e.g. housekeeping cycles) in step.
// Time is kept in microseconds; the millisecond clock is its whole milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/run_control/clock.h"

class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::int64_t start_ms = 0, std::int64_t seconds_of_day = 43200)
      : now_us_(start_ms * 1000), seconds_of_day_(seconds_of_day) {}

  std::int64_t now_ms() override {
    ++reads_;
    return now_us_ / 1000;
  }
  void sleep_ms(int milliseconds) override { sleep_for_us(std::int64_t{milliseconds} * 1000); }
  std::int64_t local_seconds_of_day() override {
    ++reads_;
    return seconds_of_day_;
  }
  std::int64_t now_us() override {
    ++reads_;
    return now_us_;
  }
  void sleep_until_us(std::int64_t deadline_us) override {
    if (deadline_us > now_us_) sleep_for_us(deadline_us - now_us_);
  }

  void advance_us(std::int64_t microseconds) { now_us_ += microseconds; }
  void set_seconds_of_day(std::int64_t seconds) { seconds_of_day_ = seconds; }
  std::int64_t slept_ms() const { return slept_us_ / 1000; }
  std::int64_t slept_us() const { return slept_us_; }
  // How many times the time or the time of day was read through the Clock interface.
  int reads() const { return reads_; }
  // The callback gets the millisecond clock after each sleep.
  void on_sleep(std::function<void(std::int64_t now)> callback) { on_sleep_ = std::move(callback); }

 private:
  void sleep_for_us(std::int64_t microseconds) {
    now_us_ += microseconds;
    slept_us_ += microseconds;
    if (on_sleep_) on_sleep_(now_us_ / 1000);
  }

  std::int64_t now_us_;
  std::int64_t seconds_of_day_;
  std::int64_t slept_us_ = 0;
  int reads_ = 0;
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
