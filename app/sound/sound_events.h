// sound_events.h: what the player hears about, told from two looks at the game's state (after
// one frame and after the next, or at a level start), so that the game itself needs no word of
// sound.
#pragma once

#include <array>
#include <cstddef>

#include "game/state.h"

enum class SoundEvent {
  shot,          // a shot began: `firing` went from 0 to 1, or a shot ended and the next began
  hit,           // `aliens_shot` went up
  explosion,     // the alien began exploding
  beam_stage_1,  // the beam's stages, one every 40 frames of `beam_timer`
  beam_stage_2,
  beam_stage_3,
  beam_stage_4,
  beam_stage_5,
  strike,  // the beam's last stage began (and may have hit in the same frame)
  health_lost,
  level_start,  // `level` went up to a level that is played (its banner)
  game_over,    // health reached 0
  win,          // `level` went past the last level
};
inline constexpr int kSoundEventCount = static_cast<int>(SoundEvent::win) + 1;

// Each event at most once, in a list of fixed size, so that the live sound's game side allocates
// nothing.
class SoundEvents {
 public:
  void add(SoundEvent event) { events_[size_++] = event; }
  const SoundEvent* begin() const { return events_.data(); }
  const SoundEvent* end() const { return events_.data() + size_; }

 private:
  std::array<SoundEvent, kSoundEventCount> events_{};
  std::size_t size_ = 0;
};

// The events between `before` and `after`, in the order of the enumeration.
SoundEvents sound_events(const GameState& before, const GameState& after);
