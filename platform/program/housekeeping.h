// housekeeping.h: the housekeeping thread, which presents the screen while automatic presentation
// is on and carries out a close request. The page runs the same cycle from a timer.
#pragma once

#include <cstdint>

// A cycle: a 15 ms pause and a 1 ms pause.
inline constexpr int kHousekeepingCycleMs = 16;

// One cycle's work (the pauses excluded): `cycle` counts from 0. Once a close request is seen,
// each cycle takes it one step towards the end (step_close_request) and does nothing else;
// before that, every second cycle presents automatically.
void housekeeping_cycle(std::uint64_t cycle);
// The housekeeping thread's loop. Never returns.
[[noreturn]] void run_housekeeping();
