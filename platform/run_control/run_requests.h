// run_requests.h: what stops, holds and ends a run: the close request, the Pause key's hold, the
// game thread's stop and the end of the process.
//
// The close request may be raised by any thread; housekeeping carries it out, a step each cycle.
// The game thread obeys pending requests in obey_stop_and_pause(), which every drawing and key
// operation calls before it does its work.
#pragma once

#include <functional>

// Any thread: asks the program to end with status 0.
void request_close();
bool close_requested();

// Game thread: obeys a pending stop (parks the thread for good and reports it stopped) or pause
// (waits in 10 ms pauses until the next key). Returns when nothing holds the game.
void obey_stop_and_pause();
// Game thread: parks for good when a stop or close is pending, as obey_stop_and_pause does;
// returns at once otherwise, even while paused.
void park_if_stopping();

// Display thread: the Pause key. The next key press ends the pause and is consumed.
void request_pause();
bool paused();
// Display thread: a key press arrived while paused; ends the pause. Returns true when it did.
bool consume_key_if_paused();

// Housekeeping, once a close request is seen, every cycle of `cycle_ms`: tells the game thread to
// stop, and ends the process with status 0 once it has, or once the cycles since the request add
// up to kStopWaitLimitMs (a game thread that never reaches its next step must not keep a closed
// window's process alive).
void step_close_request(int cycle_ms);
constexpr int kStopWaitLimitMs = 2000;
bool game_thread_stopped();

// The host ends the process. Default: flush standard streams, then _exit(status).
using ExitHandler = std::function<void(int status)>;
void set_exit_handler(ExitHandler handler);
[[noreturn]] void exit_process(int status);
