/*
 * Game states become queued events on one thread and samples on another; the two share only the
 * queue and the mute flag.
 */
#include "app/sound/live_sound.h"

#include <algorithm>

#include "app/sound/sound_events.h"
#include "app/sound/sounds.h"

void LiveSound::look(const GameState& state) {
  const SoundEvents events = sound_events(last_seen_, state);
  last_seen_ = state;
  // The state is remembered even while muted, so unmuting raises no stale events.
  if (muted()) return;
  for (const SoundEvent event : events) queue_.push(event);
}

void LiveSound::render(std::span<std::int16_t> out) {
  SoundEvent event{};
  if (muted()) {
    while (queue_.pop(event)) {
    }
    if (!mixer_silenced_) {
      mixer_ = Mixer();
      mixer_silenced_ = true;
    }
    std::fill(out.begin(), out.end(), std::int16_t{0});
    return;
  }
  while (queue_.pop(event)) {
    for (const Tone& tone : sound_of(event)) mixer_.play(tone, mixer_.position());
    mixer_silenced_ = false;
  }
  mixer_.render(out);
}

bool LiveSound::toggle_muted() {
  bool was = muted();
  // A failed exchange reloads was, so two toggles at once cancel out rather than merge.
  while (!muted_.compare_exchange_weak(was, !was, std::memory_order_relaxed)) {
  }
  return !was;
}
