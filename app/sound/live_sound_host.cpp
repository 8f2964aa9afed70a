/*
 * Wraps two of a host's hooks so that each is followed by the live sound's look at the same state.
 */
#include "app/sound/live_sound_host.h"

#include <functional>
#include <utility>

namespace {

std::function<void(const GameState&)> then_look(LiveSound& sound,
                                                std::function<void(const GameState&)> hook) {
  // Holds the sound by reference, so it must outlive the host returned.
  return [&sound, hook = std::move(hook)](const GameState& state) {
    if (hook) hook(state);
    sound.look(state);
  };
}

}  // namespace

GameHost heard_by(LiveSound& sound, GameHost host) {
  host.frame_ended = then_look(sound, std::move(host.frame_ended));
  host.level_started = then_look(sound, std::move(host.level_started));
  return host;
}
