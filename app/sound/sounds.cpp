#include "app/sound/sounds.h"

#include <array>

namespace {

constexpr std::int64_t ms(std::int64_t milliseconds) {
  return milliseconds * kSampleRate / 1000;
}

// A short rise, so that no tone starts with a click.
constexpr std::int64_t kAttack = ms(2);

constexpr Tone tone(std::int64_t delay_ms, std::int64_t length_ms, Wave wave, std::int32_t start_hz,
                    std::int32_t end_hz, std::int32_t volume) {
  return {ms(delay_ms), ms(length_ms), wave, start_hz, end_hz, volume, kAttack};
}

// The beam's warning: a beep that rises a step of an A major arpeggio and grows louder at each
// stage, so that the ear hears the danger grow.
constexpr Tone beam_beep(std::int32_t hz, std::int32_t volume) {
  return tone(0, 120, Wave::square, hz, hz, volume);
}

constexpr Tone kShot[] = {tone(0, 90, Wave::square, 1500, 400, 5000)};
constexpr Tone kHit[] = {tone(0, 60, Wave::square, 700, 2100, 6000)};
constexpr Tone kExplosion[] = {tone(0, 700, Wave::noise, 4000, 300, 9000)};
constexpr Tone kBeamStage1[] = {beam_beep(220, 2500)};
constexpr Tone kBeamStage2[] = {beam_beep(277, 3000)};
constexpr Tone kBeamStage3[] = {beam_beep(330, 3500)};
constexpr Tone kBeamStage4[] = {beam_beep(440, 4000)};
constexpr Tone kBeamStage5[] = {beam_beep(554, 4500)};
constexpr Tone kStrike[] = {tone(0, 400, Wave::noise, 9000, 1500, 7000),
                            tone(0, 400, Wave::square, 880, 110, 5000)};
constexpr Tone kHealthLost[] = {tone(0, 220, Wave::triangle, 220, 70, 12000)};
// C major, rising.
constexpr Tone kLevelStart[] = {tone(0, 110, Wave::triangle, 523, 523, 10000),
                                tone(110, 110, Wave::triangle, 659, 659, 10000),
                                tone(220, 220, Wave::triangle, 784, 784, 10000)};
// Falling, ending low and long.
constexpr Tone kGameOver[] = {
    tone(0, 180, Wave::square, 392, 392, 5000), tone(200, 180, Wave::square, 330, 330, 5000),
    tone(400, 180, Wave::square, 262, 262, 5000), tone(600, 700, Wave::square, 131, 123, 6000),
    tone(600, 700, Wave::triangle, 65, 62, 9000)};
// Rising to the octave and held, a triangle under it.
constexpr Tone kWin[] = {
    tone(0, 120, Wave::square, 523, 523, 4500), tone(130, 120, Wave::square, 659, 659, 4500),
    tone(260, 120, Wave::square, 784, 784, 4500), tone(390, 600, Wave::square, 1047, 1047, 5000),
    tone(390, 600, Wave::triangle, 262, 262, 9000)};

constexpr std::array<std::span<const Tone>, kSoundEventCount> kSounds{{
    kShot,
    kHit,
    kExplosion,
    kBeamStage1,
    kBeamStage2,
    kBeamStage3,
    kBeamStage4,
    kBeamStage5,
    kStrike,
    kHealthLost,
    kLevelStart,
    kGameOver,
    kWin,
}};

}  // namespace

std::span<const Tone> sound_of(SoundEvent event) {
  return kSounds[static_cast<std::size_t>(event)];
}
