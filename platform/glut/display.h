// display.h: the display thread: the game's window, its repaints and its events.
#pragma once

#include <string>

// First thing in main, before any other thread starts: prepares the system's windows
// (window_system.h) and routes FreeGLUT's fatal errors to one line and status 1.
void prepare_window_system();

// Makes the window (640 x 400, "Untitled") and runs its event loop on the calling thread. Never
// returns: the housekeeping thread ends the process.
[[noreturn]] void run_display_thread(int argc, char** argv, const std::string& program_name);
