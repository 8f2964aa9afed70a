// live_sound.h: the game's sound as it is played, for an audio device's callback or the page's
// audio worklet. Two sides, each on one thread of its own:
//
//   the game's side (the game thread, after every frame and at every level start):
//     look(state)       raises the events since the last look, as Soundtrack does, and queues
//                       them; never waits, never allocates: a full queue drops the newest
//   the sound's side (the audio callback, or the page's render call):
//     render(out)       fills `out` with the next out.size() samples at kSampleRate, 16-bit mono;
//                       the queued events' tones start at its first sample. Every sample is
//                       written: with nothing to play it is silence, never earlier samples.
//                       Never waits, never allocates.
//   any thread:
//     set_muted(m), toggle_muted(), muted()
//                       a muted sound renders silence, drops what is queued and what sounds, and
//                       starts afresh when unmuted
//
// The samples are those a Mixer gives for the same tones played at render's first sample; only
// their timing differs from a soundtrack's, at most by one render's length.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "app/sound/event_queue.h"
#include "app/sound/mixer.h"
#include "game/state.h"

class LiveSound {
 public:
  // The game's side.
  void look(const GameState& state);

  // The sound's side.
  void render(std::span<std::int16_t> out);

  // Any thread.
  void set_muted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  // Returns whether the sound is muted now.
  bool toggle_muted();
  bool muted() const { return muted_.load(std::memory_order_relaxed); }

 private:
  SoundEventQueue queue_;
  std::atomic<bool> muted_{false};
  GameState last_seen_;         // the game's side; all 0 before the first look, as the game starts
  Mixer mixer_;                 // the sound's side
  bool mixer_silenced_ = true;  // the sound's side: nothing played since the last mute
};
