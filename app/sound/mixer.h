// mixer.h: plays tones on a fixed number of voices and mixes them into 16-bit samples, in whole
// numbers only, so that the same tones give the same samples on every system.
//
// A tone that starts while every voice is sounding takes the voice of the tone that started
// first (the earliest played, among those that started at the same sample): the newest sound is
// the one the player needs to hear.
//
// It never allocates, so the audio callback may own one: the tones waiting for their start are
// held in a fixed store of kWaitingTones, and a tone played while it is full is dropped. A run's
// soundtrack hands over each frame's tones at its sample, so only that frame's tones and the
// delayed tones of the sounds before it wait, far fewer.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "app/sound/sounds.h"

inline constexpr std::size_t kVoices = 8;
inline constexpr std::size_t kWaitingTones = 64;

class Mixer {
 public:
  // Plays `tone` from sample `at` on (its own delay added); a time already rendered is taken as
  // the next sample. False, and the tone dropped, when kWaitingTones are waiting already.
  bool play(const Tone& tone, std::int64_t at);

  // Renders the next out.size() samples.
  void render(std::span<std::int16_t> out);

  // The number of samples rendered so far.
  std::int64_t position() const { return position_; }

 private:
  struct Voice {
    Tone tone;
    std::int64_t elapsed = 0;  // samples played; the voice is free when it reaches tone.length
    std::uint64_t order = 0;   // when it started, among all tones
    std::uint32_t phase = 0;
    std::uint16_t noise = 0;  // the noise's shift register
    bool sounding = false;
  };

  void start(const Tone& tone);
  static std::int32_t next_sample(Voice& voice);

  struct Waiting {
    std::int64_t start = 0;
    Tone tone;
  };

  // Latest start first, so the next to start is the last; equal starts in the order played.
  std::array<Waiting, kWaitingTones> waiting_{};
  std::size_t waiting_count_ = 0;
  std::array<Voice, kVoices> voices_{};
  std::int64_t position_ = 0;
  std::uint64_t started_ = 0;
};
