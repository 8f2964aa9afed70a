// dialog_window.h: the run-time error dialog as a window of its own, on the display thread.
#pragma once

#include <string>

// From the display thread's timer: opens the dialog for a question the game thread has asked.
// The dialog is a second top-level window; the game's window keeps repainting meanwhile.
void serve_error_dialog(const std::string& program_name);
