// sounds.h: each event's sound, made from a few numbers: one or more tones, each a wave swept
// from one pitch to another under an envelope that rises for a moment and then falls to silence.
#pragma once

#include <cstdint>
#include <span>

#include "app/sound/sound_events.h"

inline constexpr std::int64_t kSampleRate = 48000;  // samples a second, one channel

enum class Wave { square, triangle, noise };  // noise: a new random level at the pitch's rate

struct Tone {
  std::int64_t delay = 0;   // samples from the event to the tone's start
  std::int64_t length = 0;  // samples, at least 1
  Wave wave = Wave::square;
  std::int32_t start_hz = 0;  // the pitch, swept in a straight line from start to end
  std::int32_t end_hz = 0;
  std::int32_t volume = 0;  // the envelope's peak, of 32767
  std::int64_t attack = 0;  // samples of the rise, at least 1 and at most `length`
};

// The tones of an event's sound.
std::span<const Tone> sound_of(SoundEvent event);
