// prompt_clocks.h: the clocks a prompt waits on when its keys are held already, so that its pause
// between key tests, there for a player's next key, waits for nothing. Both keep the cursor's
// blink and the bell as they are; game thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/run_control/clock.h"

// A host that shows nothing as it runs (ailen-replay): time passes only as the prompt waits, by
// as much as it waits, and it waits no real time. A prompt costs only its keys' work, and the
// cursor's blink after any key is the same on every run.
class UnwaitedClock final : public Clock {
 public:
  std::int64_t now_ms() override { return now_us_ / 1000; }
  std::int64_t now_us() override { return now_us_; }
  void sleep_ms(int milliseconds) override { now_us_ += std::int64_t{milliseconds} * 1000; }
  void sleep_until_us(std::int64_t deadline_us) override;
  std::int64_t local_seconds_of_day() override;

 private:
  std::int64_t now_us_ = 0;
};

// A watched recording: each prompt's waits are shortened in proportion so that its whole line
// types in kWatchedPromptMs at most; a line that took no longer typed live types at that pace.
// Time is the active clock's, and so is every wait, in whole milliseconds.
class WatchedPromptClock final : public Clock {
 public:
  static constexpr std::int64_t kWatchedPromptMs = 1000;

  // The keys the prompt about to be typed holds.
  void prompt_holds(std::string_view keys);

  std::int64_t now_ms() override { return active_clock().now_ms(); }
  std::int64_t now_us() override { return active_clock().now_us(); }
  void sleep_ms(int milliseconds) override;
  std::int64_t local_seconds_of_day() override { return active_clock().local_seconds_of_day(); }

 private:
  // A wait of w ms lasts w * kWatchedPromptMs / typing_ms_ ms; what is owed is kept scaled by
  // typing_ms_, so that no fraction of a key's share is lost however long the line.
  std::int64_t typing_ms_ = kWatchedPromptMs;
  std::int64_t owed_ = 0;
};
