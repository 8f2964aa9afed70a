// ailen: the game in its window. The program start: the options (read before anything touches
// the window system, so a bad one opens no window), working directory, clock base, the game and
// housekeeping threads, then the window, whose event loop makes this the display thread.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "app/game_options.h"
#include "game/shell.h"
#include "platform/error_dialog.h"
#include "platform/frame_pace.h"
#include "platform/glut/display.h"
#include "platform/present.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace {

constexpr int kBadArguments = 2;

}  // namespace

int main(int argc, char** argv) {
  const ParsedGameOptions parsed =
      parse_game_options(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ailen: %s\n%s\n", parsed.error.c_str(), game_synopsis().c_str());
    return kBadArguments;
  }
  if (parsed.command == GameCommand::show_help) {
    std::fputs(game_help().c_str(), stdout);
    return 0;
  }
  if (parsed.command == GameCommand::show_version) {
    std::puts(game_version().c_str());
    return 0;
  }

  prepare_window_system();
  // The images are read by relative name; if the folder cannot be entered, the loads fail and
  // the error dialog says so when they are drawn.
  enter_executable_folder();
  take_clock_base();
  set_error_handler(ask_error_question);
  set_frame_pace(parsed.options.frames_per_second);
  GameHost host;
  host.seed = parsed.options.seed;
  std::thread([host] { run_game(host); }).detach();
  std::thread(run_housekeeping).detach();
  // The options are the game's own; the window system gets none of them.
  run_display_thread(std::min(argc, 1), argv, program_name_of(argc > 0 ? argv[0] : "ailen"));
}
