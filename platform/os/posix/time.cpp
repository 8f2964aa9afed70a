// time.cpp: sleeping to a deadline and the local time of day on POSIX systems: Linux and the page.
#include <time.h>

#include <cerrno>

#include "platform/os/os.h"

// steady_clock is CLOCK_MONOTONIC here. An absolute deadline: a sleep that is interrupted or
// starts late adds no drift.
void sleep_until_steady_us(std::int64_t deadline_us) {
  timespec deadline{};
  deadline.tv_sec = static_cast<time_t>(deadline_us / 1'000'000);
  deadline.tv_nsec = static_cast<long>(deadline_us % 1'000'000 * 1000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

std::tm local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
