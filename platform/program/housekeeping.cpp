/*
 * Paces a loop in which each cycle either advances a pending close or, on even counts, presents
 * the screen, so about every 32 ms.
 */
#include "platform/program/housekeeping.h"

#include "platform/run_control/clock.h"
#include "platform/run_control/run_requests.h"
#include "platform/screen/present.h"

void housekeeping_cycle(std::uint64_t cycle) {
  if (close_requested()) {
    step_close_request(kHousekeepingCycleMs);
    return;
  }
  if (cycle % 2 == 0) present_automatically();
}

void run_housekeeping() {
  for (std::uint64_t cycle = 0;; ++cycle) {
    active_clock().sleep_ms(kHousekeepingCycleMs - 1);
    active_clock().sleep_ms(1);
    housekeeping_cycle(cycle);
  }
}
