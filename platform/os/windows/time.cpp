// time.cpp: sleeping to a deadline and the local time of day on Windows.
#include <windows.h>
// windows.h first: timeapi.h builds on it.
#include <timeapi.h>

#include <chrono>

#include "platform/os/os.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// Windows' default tick of 15.6 ms would round every wait up to it, and 200 frames a second
// need 5 ms. A high-resolution waitable timer (Windows 10 1803 and later) waits to within about a
// millisecond without changing the whole system's tick; older systems get a plain timer and a
// 1 ms tick for the process.
HANDLE make_timer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                        TIMER_ALL_ACCESS);
  if (timer != nullptr) return timer;
  static const bool fine_tick = timeBeginPeriod(1) == TIMERR_NOERROR;
  (void)fine_tick;
  return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

std::int64_t steady_now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The deadline is absolute on the steady clock; each wait is for what is left of it, so a wait
// that ends early or starts late adds no drift.
void sleep_until_steady_us(std::int64_t deadline_us) {
  thread_local const HANDLE timer = make_timer();
  for (std::int64_t left_us = deadline_us - steady_now_us(); left_us > 0;
       left_us = deadline_us - steady_now_us()) {
    LARGE_INTEGER due{};
    due.QuadPart = -left_us * 10;  // negative: relative, in 100 ns units
    if (timer == nullptr || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      Sleep(static_cast<DWORD>((left_us + 999) / 1000));
    } else {
      WaitForSingleObject(timer, INFINITE);
    }
  }
}

std::tm local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}
