#include "app/audio/audio_device.h"

#include <SDL.h>

#include <utility>

namespace {

// Set before the device starts and cleared after it has stopped, so the device's thread reads it
// alone while it plays.
RenderSamples device_render;
SDL_AudioDeviceID device = 0;

void fill(void*, Uint8* stream, int bytes) {
  device_render({reinterpret_cast<std::int16_t*>(stream),
                 static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

std::string sdl_problem() {
  const std::string problem = SDL_GetError();
  return problem.empty() ? "the audio device could not be opened" : problem;
}

}  // namespace

std::string open_audio_device(int sample_rate, int buffer_samples, RenderSamples render) {
  // The program ends itself; SDL must not take its signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return sdl_problem();
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(buffer_samples);
  wanted.callback = fill;
  device_render = std::move(render);
  // No changes allowed: SDL converts to what the device takes, so every buffer is as asked.
  SDL_AudioSpec got{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device == 0) {
    const std::string problem = sdl_problem();
    device_render = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problem;
  }
  SDL_PauseAudioDevice(device, 0);
  return {};
}

void close_audio_device() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  device_render = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
