// clock.h: time and sleeping in a browser tab, where the game has the page's only thread.
//
// The game's sleeps hand the thread back to the browser: Asyncify unwinds the game's stack, and a
// timer of the page rewinds it. Meanwhile the page paints, takes keys and runs the housekeeping
// tick, none of which may sleep in turn.
#pragma once

#include <cstdint>

#include "platform/backend.h"

class WebClock final : public Clock {
 public:
  std::int64_t now_ms() override;
  void sleep_ms(int milliseconds) override;
  std::int64_t local_seconds_of_day() override;
  std::int64_t now_us() override;
  // Waits by the page's timer in whole milliseconds, rounded up.
  void sleep_until_us(std::int64_t deadline_us) override;
};

// Game thread: lets the browser run when the game has kept the thread for longer than a frame of
// the page's, so an unpaced game still leaves the page painting and taking keys.
void yield_if_due();

// Game thread, at program start: sleeps until the last few milliseconds before the time of day's
// next second, so the clock base's busy-wait for that second blocks the page for a moment only.
void sleep_until_just_before_next_second();

// After the program has ended: the game's next sleep never wakes, and the tab is left idle.
void stop_waking_the_game();
