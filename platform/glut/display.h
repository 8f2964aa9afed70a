// display.h: the display thread's window (display.cpp defines the backend's contract: its start,
// its loop and its window commands), as the rest of the backend sees it.
#pragma once

#include <string>

// The program's executable file as it was started, without its folder, which the error dialog's
// title names; the program's name when it was started without one. Set by run_display.
const std::string& executable_name();
