// dialog_window.h: the run-time error dialog, drawn by the page over the game.
//
// The game waits for the answer in ask_error_question, sleeping; the page's keys and clicks go to
// the open dialog and answer it.
#pragma once

// A key press, by the character it types, while the dialog is open: Y, N, Enter, blank and Tab
// act as on the desktop's dialog. False when no dialog is open.
bool press_dialog_key(unsigned char character);
// At the end of the program: a dialog still open goes away.
void close_error_dialog();
