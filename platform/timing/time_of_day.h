// time_of_day.h: the clock base taken at program start, and the local time of day counted on from
// it, which clock_seconds (layer.h) reads.
#pragma once

#include <cstdint>

// Program start, before the game runs: waits (without pausing) until the time of day's second
// changes, then notes that second and the process clock as the base of clock_seconds().
void take_clock_base();

// Local time of day in milliseconds, from the clock base: 0 .. 86 399 999.
std::int64_t time_of_day_ms();
