// backend_contract.h: the functions every backend defines, and the only header of a backend's that
// a program includes. platform/glut/ and platform/web/ each define them all; every program with a
// backend compiles backend_contract.cpp, which names each, so a backend that lacks one does not
// link. A new backend starts from this list (ARCHITECTURE.md, "A new port").
#pragma once

// Program start, before the program's threads start: what the backend needs in place first (the
// desktop: the window system's fatal errors routed to one line and status 1; the page: it paints
// the screen itself, so presentation copies nothing).
void prepare_backend();

// Once the program is set up and its threads (if any) run: shows the game and takes its keys.
// `argv[0]`, when `argc` is 1, is the program as it was started. The desktop makes the window and
// runs its event loop on the calling thread, which never returns (the display thread); the page
// starts its timers and returns, and the game then runs on the page's thread.
void run_display(int argc, char** argv);

// From the display's timer (the page: its housekeeping tick): opens the run-time error dialog for
// a question the game thread has asked (take_error_question), and shows it until the player
// answers (answer_error_question).
void serve_error_dialog();

// What the window does for the keys that are window commands (carry_out_key_action): Alt+Enter
// moves to the next screen mode; after Ctrl+F11 or Ctrl+F12 the new pace is shown for a moment,
// and after F9 whether the sound is now on.
void toggle_full_screen();
void show_new_pace(int frames_per_second);
void show_sound_state(bool on);
