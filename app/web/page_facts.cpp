// ailen-page-facts: what the page shares with the game, from the game's headers and the page's
// contract, written at build time as the script that ailen.js carries after its factory
// (createAilen.facts; web/game.js reads it). The page thus has them as soon as ailen.js has
// loaded, before any module is ready: the screen's size for its first layout, the option that
// watches a recording, the controls' keys by their browser names for its touch controls, gamepads
// and help, the pictures to fetch, the names of web_key's results and of web_game_end's endings,
// what a level asks and gives (its how-to-play text), the largest recording read, and the live
// sound's rate and the most of it the page keeps ahead of what plays.
//
//   ailen-page-facts FILE    writes the script to FILE (node runs it, with the real file system)
#include <cstdio>
#include <string>
#include <string_view>

#include "app/options/program_facts.h"
#include "app/sound/sounds.h"
#include "game/controls.h"
#include "game/level_rules.h"
#include "game/pictures.h"
#include "game/screen_size.h"
#include "platform/keys/command_keys.h"
#include "platform/web/page_contract.h"

namespace {

std::string quoted(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

template <typename Texts>
std::string list_of(const Texts& texts) {
  std::string json = "[";
  for (const std::string_view text : texts) {
    if (json.size() > 1) json += ", ";
    json += quoted(text);
  }
  return json + "]";
}

std::string controls() {
  std::string json = "{";
  for (const Control& control : kControls) {
    if (json.size() > 1) json += ", ";
    json += quoted(control.name) + ": " + quoted(control.browser_key);
  }
  return json + "}";
}

std::string command_keys() {
  std::string json = "{";
  for (const CommandKey& key : kCommandKeys) {
    if (json.size() > 1) json += ", ";
    json += quoted(key.name) + ": " + quoted(key.chord);
  }
  return json + "}";
}

std::string script() {
  std::string text = "// Written by the build from the game's headers (app/web/page_facts.cpp).\n";
  text += "createAilen.facts = {\n";
  text += "  \"screen\": {\"width\": " + std::to_string(kScreenWidth) +
          ", \"height\": " + std::to_string(kScreenHeight) + "},\n";
  text += "  \"watchOption\": " + quoted(kWatchOption) + ",\n";
  text += "  \"seedOption\": " + quoted(kSeedOption) + ",\n";
  text += "  \"controls\": " + controls() + ",\n";
  text += "  \"commandKeys\": " + command_keys() + ",\n";
  text += "  \"pictures\": " + list_of(kPictures) + ",\n";
  text += "  \"keyResults\": " + list_of(kKeyResultNames) + ",\n";
  text += "  \"gameEnds\": " + list_of(kGameEndNames) + ",\n";
  text += "  \"levels\": " + std::to_string(kLevelCount) + ",\n";
  text += "  \"hitsToWin\": " + std::to_string(static_cast<int>(kHitsToWin)) + ",\n";
  text += "  \"startingHealth\": " + std::to_string(static_cast<int>(kStartingHealth)) + ",\n";
  text += "  \"recordingLimit\": " + std::to_string(kRecordingLimit) + ",\n";
  text += "  \"sampleRate\": " + std::to_string(kSampleRate) + ",\n";
  text += "  \"soundAhead\": " + std::to_string(kSoundAhead) + "\n";
  return text + "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: ailen-page-facts FILE\n", stderr);
    return kBadArgumentsStatus;
  }
  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr) {
    std::fprintf(stderr, "ailen-page-facts: %s cannot be written\n", argv[1]);
    return 1;
  }
  const bool written = std::fputs(script().c_str(), file) >= 0;
  return std::fclose(file) == 0 && written ? 0 : 1;
}
