// audio_device.h: the desktop programs' sound device, through SDL2's audio subsystem alone (the
// system's default output: PulseAudio, PipeWire or ALSA on Linux, WASAPI, DirectSound or winmm on
// Windows; SDL_AUDIODRIVER=disk writes what it would play to SDL_DISKAUDIOFILE). It knows
// samples, not the game: a render function fills each buffer, on the device's own thread.
//
// One device, opened at program start before the program's threads start, and closed once at its
// end (by the exit handler, on whichever thread ends the program).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// The buffer the desktop asks for: about 10.7 ms at 48 kHz, so a frame's sound leaves the program
// that soon after the frame is handed over, and a buffer is never a frame of its own late.
inline constexpr int kDeviceBufferSamples = 512;

// Fills `out` with the next samples, at once: the device's thread waits for nothing else.
using RenderSamples = std::function<void(std::span<std::int16_t> out)>;

// Opens the device for 16-bit mono samples at `sample_rate`, asking for a buffer of
// `buffer_samples`, and starts it playing what `render` makes. Returns an empty text, or why there
// is no sound (SDL's own words).
std::string open_audio_device(int sample_rate, int buffer_samples, RenderSamples render);

// Stops and closes the device once its last buffer has been handed on (the disk driver's file
// complete). Does nothing when none is open.
void close_audio_device();
