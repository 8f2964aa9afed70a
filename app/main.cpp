// ailen: the game in its window. The program start: working directory, clock base, the game and
// housekeeping threads, then the window, whose event loop makes this the display thread.
#include <thread>

#include "game/shell.h"
#include "platform/error_dialog.h"
#include "platform/glut/display.h"
#include "platform/present.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  prepare_window_system();
  // The images are read by relative name; if the folder cannot be entered, the loads fail and
  // the error dialog says so when they are drawn.
  enter_executable_folder();
  take_clock_base();
  set_error_handler(ask_error_question);
  std::thread([] { run_game(); }).detach();
  std::thread(run_housekeeping).detach();
  run_display_thread(argc, argv, program_name_of(argc > 0 ? argv[0] : "ailen"));
}
