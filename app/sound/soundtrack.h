// soundtrack.h: a run's sound as a WAV file, timed at the game's pace: the events seen after
// frame n start at sample n * kSampleRate / frames_per_second, exactly.
//
// Look at the state after every frame and at every level start (the win has no frame after it);
// all on one thread. The soundtrack lasts as long as the frames played, and a run that reached
// its end screen holds it for kEndScreenFrames more, so that its last sounds are heard.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/sound/sound_events.h"
#include "game/game_host.h"
#include "game/state.h"

inline constexpr std::int64_t kEndScreenFrames = 200;

class Soundtrack {
 public:
  // `frames_per_second` from 1 on.
  explicit Soundtrack(int frames_per_second) : frames_per_second_(frames_per_second) {}

  // The state after `frame` frames of the run (0: before the first, at the first level start).
  void look(std::int64_t frame, const GameState& state);
  void end_screen_reached() { end_screen_reached_ = true; }

  // The number of samples write() writes.
  std::int64_t samples() const;
  // Writes the WAV file. Returns what went wrong, or an empty text.
  std::string write(std::FILE* out) const;

 private:
  std::int64_t sample_of_frame(std::int64_t frame) const;

  int frames_per_second_;
  GameState last_seen_;  // all 0 before the first look, as the game starts
  std::int64_t frames_ = 0;
  bool end_screen_reached_ = false;
  std::vector<std::pair<std::int64_t, SoundEvent>> events_;  // by frame
};

// `host` with `soundtrack` looking on after its own hooks: after every frame and at every level
// start, `frames_played()` frames into the run, and at the end screen. The hooks run on the game
// thread, as the soundtrack's looks must.
GameHost with_soundtrack(GameHost host, Soundtrack& soundtrack,
                         std::function<std::int64_t()> frames_played);
