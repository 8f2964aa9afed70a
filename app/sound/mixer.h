// mixer.h: plays tones on a fixed number of voices and mixes them into 16-bit samples, in whole
// numbers only, so that the same tones give the same samples on every system.
//
// A tone that starts while every voice is sounding takes the voice of the tone that started
// first (the earliest played, among those that started at the same sample): the newest sound is
// the one the player needs to hear.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>

#include "app/sound/sounds.h"

inline constexpr std::size_t kVoices = 8;

class Mixer {
 public:
  // Plays `tone` from sample `at` on (its own delay added); a time already rendered is taken as
  // the next sample.
  void play(const Tone& tone, std::int64_t at);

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

  std::multimap<std::int64_t, Tone> waiting_;  // by start; equal starts in the order played
  std::array<Voice, kVoices> voices_{};
  std::int64_t position_ = 0;
  std::uint64_t started_ = 0;
};
