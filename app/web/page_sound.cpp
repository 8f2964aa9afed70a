#include "app/web/page_sound.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/options/program_facts.h"
#include "app/sound/soundtrack.h"
#include "platform/web/page_contract.h"

namespace {

// Timed at the playing pace, as ailen-replay times a soundtrack unless told otherwise, whatever
// pace the player picks meanwhile: a game's frames, not its hurry, make its sound.
Soundtrack soundtrack(kPlayingPace);

}  // namespace

GameHost with_page_sound(GameHost host, std::function<std::int64_t()> frames_played) {
  return with_soundtrack(std::move(host), soundtrack, std::move(frames_played));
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
