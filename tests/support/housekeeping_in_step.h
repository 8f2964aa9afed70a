// housekeeping_in_step.h: the housekeeping thread's part, played on the test's own thread.
#pragma once

#include <cstdint>

#include "platform/program/housekeeping.h"
#include "platform/screen/present.h"

// Call with the fake clock's time at every sleep: runs the housekeeping cycles (one each 16 ms)
// that the housekeeping thread would have run by then.
class HousekeepingInStep {
 public:
  void operator()(std::int64_t now) {
    while (static_cast<std::int64_t>(cycle_ + 1) * kCycleMs <= now) housekeeping_cycle(cycle_++);
  }

 private:
  static constexpr std::int64_t kCycleMs = 16;
  std::uint64_t cycle_ = 0;
};
