// clock.h: the one way time and sleeping reach the platform, so tests can drive them.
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

  // The same monotonic clock in microseconds, for the frame pace. By default the millisecond
  // clock scaled, so a host that has only milliseconds still paces, more coarsely.
  virtual std::int64_t now_us() { return now_ms() * 1000; }
  // Sleeps until now_us() has reached `deadline_us`; returns at once for a deadline in the past.
  // By default whole-millisecond sleeps, rounded up so the deadline is never missed early.
  virtual void sleep_until_us(std::int64_t deadline_us);
};

// The system's own clock, which hosts with sleeps of their own build on.
Clock& system_clock();

// The clock in use: the system's, unless a test or tool has put another in place.
Clock& active_clock();
// Puts `clock` in place (nullptr: back to the system's). Not thread-safe: call before threads
// start.
void use_clock(Clock* clock);

// The clock a prompt's key tests wait on and its cursor blinks by: the active clock, unless a host
// whose keys are held already (a replay, a watched recording) puts another in place. Game thread.
Clock& prompt_clock();
// Puts `clock` in place (nullptr: the active clock). Call before the game thread asks for a line.
void use_prompt_clock(Clock* clock);
