// clock.h: the one way time and sleeping reach the core, so tests can drive them.
#pragma once

#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  // The process's millisecond clock: monotonic, counted from an arbitrary start.
  virtual std::int64_t now_ms() = 0;
  virtual void sleep_ms(int milliseconds) = 0;
  // Local time of day in whole seconds since midnight.
  virtual std::int64_t local_seconds_of_day() = 0;
};

// The clock in use: the system's, unless a test or tool has put another in place.
Clock& active_clock();
// Puts `clock` in place (nullptr: back to the system's). Not thread-safe: call before threads
// start.
void use_clock(Clock* clock);
