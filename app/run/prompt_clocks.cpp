#include "app/run/prompt_clocks.h"

#include <algorithm>

#include "platform/keys/line_input.h"

void UnwaitedClock::sleep_until_us(std::int64_t deadline_us) {
  now_us_ = std::max(now_us_, deadline_us);
}

std::int64_t UnwaitedClock::local_seconds_of_day() {
  return active_clock().local_seconds_of_day();
}

void WatchedPromptClock::prompt_holds(std::string_view keys) {
  typing_ms_ = std::max(kWatchedPromptMs, typing_pauses_ms(keys));
  owed_ = 0;
}

// Waits only once a whole millisecond is owed: a long line's keys share each wait, and the page
// still gets its thread back every millisecond of the line's second.
void WatchedPromptClock::sleep_ms(int milliseconds) {
  owed_ += std::int64_t{milliseconds} * kWatchedPromptMs;
  const std::int64_t whole_ms = owed_ / typing_ms_;
  if (whole_ms == 0) return;
  owed_ -= whole_ms * typing_ms_;
  active_clock().sleep_ms(static_cast<int>(whole_ms));
}
