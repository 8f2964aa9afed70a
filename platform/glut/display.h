// display.h: the display thread: the game's window, its repaints and its events.
#pragma once

#include <string>

// First thing in main, before any other thread starts: the window system must know that several
// threads use it (the pause listener's connection lives beside GLUT's).
void prepare_window_system();

// Makes the window (640 x 400, "Untitled") and runs its event loop on the calling thread. Never
// returns: the housekeeping thread ends the process.
[[noreturn]] void run_display_thread(int argc, char** argv, const std::string& program_name);
