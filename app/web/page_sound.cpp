#include "app/web/page_sound.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "app/options/program_facts.h"
#include "app/sound/live_sound.h"
#include "app/sound/live_sound_host.h"
#include "app/sound/soundtrack.h"
#include "platform/web/page_contract.h"

namespace {

// Timed at the playing pace, as ailen-replay times a soundtrack unless told otherwise, whatever
// pace the player picks meanwhile: a game's frames, not its hurry, make its sound.
Soundtrack soundtrack(kPlayingPace);
// Muted until the page says that its audio plays: nothing would render the events before, and
// they would sound late. The page may say so before the program starts.
struct MutedAtStart : LiveSound {
  MutedAtStart() { set_muted(true); }
};
// Both of its sides on the page's only thread: the game's hooks look, and the page renders when
// its audio worklet has played what it had.
MutedAtStart live_sound;

}  // namespace

GameHost with_page_sound(GameHost host, std::function<std::int64_t()> frames_played) {
  return with_soundtrack(heard_by(live_sound, std::move(host)), soundtrack,
                         std::move(frames_played));
}

EM_JS(int, switch_sound_js, (), { return Module.page.switchSound(); });

bool switch_page_sound() {
  return switch_sound_js() != 0;
}

// The file goes into the page's file system, which keeps it outside the game's memory.
EMSCRIPTEN_KEEPALIVE const char* web_write_soundtrack(const char* path) {
  static std::string problem;
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    problem = "the soundtrack's file could not be opened";
    return problem.c_str();
  }
  // write() has flushed the file and said whether all of it was written.
  problem = soundtrack.write(file);
  std::fclose(file);
  return problem.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::int16_t* web_sound_samples(int count) {
  static std::array<std::int16_t, kSoundAhead> samples;
  live_sound.render(std::span(samples).first(
      static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(kSoundAhead)))));
  return samples.data();
}

EMSCRIPTEN_KEEPALIVE void web_set_sound_muted(int muted) {
  live_sound.set_muted(muted != 0);
  // A render drops what a muted sound held, so that none of it is heard when it is unmuted.
  live_sound.render({});
}
