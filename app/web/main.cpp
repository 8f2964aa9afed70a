// ailen in a web page: the program start for the browser. The game runs on the page's only
// thread and hands it back to the browser whenever it sleeps, and at least once every few
// milliseconds of unpaced frames; the page's timers do the display and housekeeping threads'
// work in between. The page has put the pictures into the working folder before this starts.
//
// The page starts it with no arguments (or `--seed S`, for its `seed=` query) for a game,
// recorded as it goes as `ailen --record` records (web_recording hands the page a copy at any
// moment), or with `--watch FILE` for a
// recording the page has put into the working folder and checked with web_check_recording,
// played as `ailen --watch` plays it: the player's keys steer nothing, and the final screen
// stays with a line saying that the recording has ended. The arguments are read by ailen's own
// table (parse_page_options), so any other option is refused as ailen refuses it.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/options/game_options.h"
#include "app/options/program_facts.h"
#include "app/recordings/recording_player.h"
#include "app/recordings/recording_reader.h"
#include "app/run/game_run.h"
#include "app/run/held_controls.h"
#include "app/run/watch_end.h"
#include "app/web/page_sound.h"
#include "game/run_game.h"
#include "platform/backend_contract.h"
#include "platform/os/os.h"
#include "platform/program/program_setup.h"
#include "platform/run_control/clock.h"
#include "platform/timing/time_of_day.h"
#include "platform/web/clock.h"
#include "platform/web/housekeeping.h"
#include "platform/web/page_contract.h"
#include "platform/window/error_question.h"

namespace {

std::uint32_t frames_begun = 0;

// The game's state, once its first level has started (it lives as long as the game), and how the
// game has ended.
const GameState* game_state = nullptr;
GameEndCode game_end = GameEndCode::none;

GameRun* run = nullptr;  // from the clock's base on
// The recording of the game played, in memory; none while a recording is watched.
std::FILE* recording = nullptr;
char* recorded = nullptr;
std::size_t recorded_size = 0;

ParsedRecording read_recording(const char* path) {
  std::optional<ParsedRecording> parsed = read_recording_file(path);
  if (parsed) return std::move(*parsed);
  ParsedRecording unread;
  unread.error = "it cannot be read";
  return unread;
}

void end_run(int status) {
  if (run != nullptr) run->finish(nullptr);
  end_in_page(status);
}

}  // namespace

EMSCRIPTEN_KEEPALIVE std::uint32_t web_frames_begun() {
  return frames_begun;
}

// The problems are recording_reader.h's.
EMSCRIPTEN_KEEPALIVE const char* web_check_recording(const char* path) {
  static std::string error;
  error = read_recording(path).error;
  return error.c_str();
}

// The lines written, and those that closing the game now would add; empty before the game starts.
EMSCRIPTEN_KEEPALIVE const char* web_recording() {
  static std::string text;
  text.clear();
  if (run == nullptr || recording == nullptr) return "";
  std::fflush(recording);
  text.assign(recorded, recorded_size);
  text += run->recording_closing_lines();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const int* web_game_end() {
  static int stand[4];
  stand[0] = static_cast<int>(game_end);
  if (game_state != nullptr) {
    stand[1] = static_cast<int>(game_state->level);
    stand[2] = static_cast<int>(game_state->aliens_shot);
    stand[3] = static_cast<int>(game_state->health);
  }
  return stand;
}

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = program_arguments(argc, argv);
  const ParsedGameOptions parsed =
      parse_page_options(std::vector<std::string_view>(arguments.begin(), arguments.end()));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s\n", kGameName, parsed.error.c_str(), page_synopsis().c_str());
    return kBadArgumentsStatus;
  }
  if (print_requested_text(parsed.command, page_help, game_version)) return 0;
  const std::optional<double> seed = parsed.options.seed;
  std::optional<Recording> watched;
  if (const std::string& file = parsed.options.watch_file; !file.empty()) {
    ParsedRecording read_back = read_recording(file.c_str());
    // The page has checked it; this only keeps a bad one from playing.
    if (!read_back.error.empty()) return kBadArgumentsStatus;
    watched = without_final_input(std::move(read_back.recording));
  }
  static WebClock clock;
  ProgramSetup program;
  program.name = kGameName;
  program.clock = &clock;
  // A browser tab must not burn a core; the page's pace control and keys reach unpaced.
  program.frames_per_second = kPlayingPace;
  // The run is made once the clock's base is taken, long before the game asks for a key.
  program.key_source = [](KeyPress& press) { return run->take_key(press); };
  // The page's own controls always hold their keys; the page's keyboard too, unless it types
  // them (web_key rather than web_key_down).
  program.held_controls = game_held_controls();
  program.error_handler = [](const RuntimeError& error) {
    return run->answer_error(error, ask_error_question);
  };
  program.exit_handler = end_run;
  program.sound_switch = switch_page_sound;
  set_up_program(std::move(program));
  prepare_backend();
  run_display(argc, argv);
  sleep_until_just_before_next_second();
  take_clock_base();

  GameRunSetup setup;
  // The page's seed, or the clock's, taken here rather than in start-up so that the recording
  // begins with it, as `ailen --record` does; a watched recording brings its own.
  setup.seed = seed.value_or(static_cast<double>(clock_seconds()));
  if (watched) {
    setup.playback = std::move(watched);
    setup.at_end_of_playback = show_end_of_recording;
  } else {
    recording = open_memstream(&recorded, &recorded_size);
    setup.record = recording;
  }
  static GameRun game_run(std::move(setup));
  run = &game_run;
  // The page's only thread asks for no line before this.
  use_prompt_clock(run->prompt_clock());
  GameHost host = with_page_sound(run->host(), [] { return run->tally().frames; });
  host.frame_begins = [run_begins = host.frame_begins](const GameState& state) {
    run_begins(state);
    ++frames_begun;
    yield_if_due();
  };
  host.level_started = [run_starts = host.level_started](const GameState& state) {
    game_state = &state;
    if (run_starts) run_starts(state);
  };
  host.ending_reached = [run_ends = host.ending_reached](GameEnding ending) {
    game_end = ending == GameEnding::win ? GameEndCode::win : GameEndCode::game_over;
    if (run_ends) run_ends(ending);
  };
  run_game(host);
}
