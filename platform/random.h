// random.h: the parts of the clock and generator that the game does not call.
#pragma once

#include <cstdint>

// Program start, before the game runs: waits (without pausing) until the time of day's second
// changes, then notes that second and the process clock as the base of clock_seconds().
void take_clock_base();

// Local time of day in milliseconds, from the clock base: 0 .. 86 399 999.
std::int64_t time_of_day_ms();

// The generator's 24-bit state; set_random_state is for tests.
std::uint32_t random_state();
void set_random_state(std::uint32_t state);
