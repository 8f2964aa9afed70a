#include "app/sound/mixer.h"

#include <algorithm>

namespace {

constexpr std::int32_t kFullEnvelope = 65535;
constexpr std::uint16_t kNoiseSeed = 0xACE1;

// The phase step a sample for `hz`, a 32-bit phase being one period.
std::int64_t phase_step(std::int32_t hz) {
  return (static_cast<std::int64_t>(hz) << 32) / kSampleRate;
}

// Rises in a straight line over the attack, then falls in one to 0 at the tone's end.
std::int32_t envelope(const Tone& tone, std::int64_t elapsed) {
  if (elapsed < tone.attack) {
    return static_cast<std::int32_t>((elapsed + 1) * kFullEnvelope / tone.attack);
  }
  const std::int64_t fall = tone.length - tone.attack;
  if (fall <= 0) return 0;
  return static_cast<std::int32_t>((tone.length - elapsed) * kFullEnvelope / fall);
}

// A full-scale level, -32768 to 32767, of the wave at `phase`.
std::int32_t wave_level(Wave wave, std::uint32_t phase, std::uint16_t noise) {
  switch (wave) {
    case Wave::square:
      return phase < 0x80000000u ? 32767 : -32768;
    case Wave::triangle: {
      const std::int32_t top = static_cast<std::int32_t>(phase >> 16);  // 0 to 65535
      return top < 32768 ? top * 2 - 32768 : (65535 - top) * 2 - 32767;
    }
    case Wave::noise:
      return (noise & 1) != 0 ? 32767 : -32768;
  }
  return 0;
}

}  // namespace

bool Mixer::play(const Tone& tone, std::int64_t at) {
  if (waiting_count_ == waiting_.size()) return false;
  const std::int64_t start = std::max(at + tone.delay, position_);
  // Before every tone that starts no later, so that those played earlier start first.
  const auto end = waiting_.begin() + static_cast<std::ptrdiff_t>(waiting_count_);
  const auto place = std::find_if(waiting_.begin(), end,
                                  [start](const Waiting& other) { return other.start <= start; });
  std::move_backward(place, end, end + 1);
  *place = {start, tone};
  ++waiting_count_;
  return true;
}

void Mixer::start(const Tone& tone) {
  Voice* voice = std::find_if(voices_.begin(), voices_.end(),
                              [](const Voice& candidate) { return !candidate.sounding; });
  if (voice == voices_.end()) {
    voice = std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.order < b.order; });
  }
  *voice = {tone, 0, started_++, 0, kNoiseSeed, true};
}

std::int32_t Mixer::next_sample(Voice& voice) {
  const Tone& tone = voice.tone;
  const std::int64_t from = phase_step(tone.start_hz);
  const std::int64_t to = phase_step(tone.end_hz);
  const auto step = static_cast<std::uint32_t>(from + (to - from) * voice.elapsed / tone.length);
  const std::int32_t level = wave_level(tone.wave, voice.phase, voice.noise);
  const std::int64_t amplitude =
      static_cast<std::int64_t>(tone.volume) * envelope(tone, voice.elapsed) / kFullEnvelope;
  const std::uint32_t phase = voice.phase + step;
  // The noise takes a new level each time its phase comes round: 16 bits, taps 16, 14, 13, 11.
  if (phase < voice.phase) {
    const auto bit = static_cast<std::uint16_t>(
        (voice.noise ^ (voice.noise >> 2) ^ (voice.noise >> 3) ^ (voice.noise >> 5)) & 1);
    voice.noise = static_cast<std::uint16_t>((voice.noise >> 1) | (bit << 15));
  }
  voice.phase = phase;
  if (++voice.elapsed >= tone.length) voice.sounding = false;
  return static_cast<std::int32_t>(level * amplitude / 32768);
}

void Mixer::render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    while (waiting_count_ > 0 && waiting_[waiting_count_ - 1].start <= position_) {
      start(waiting_[--waiting_count_].tone);
    }
    std::int32_t sum = 0;
    for (Voice& voice : voices_) {
      if (voice.sounding) sum += next_sample(voice);
    }
    sample = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    ++position_;
  }
}
