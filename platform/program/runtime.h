// runtime.h: program end, pause and run-time errors.
//
// The close request may be raised by any thread; the housekeeping thread carries it out. The game
// thread serves pending requests in serve_requests(), which every drawing and key operation calls
// before it does its work.
#pragma once

#include <functional>
#include <string>

struct RuntimeError {
  unsigned number;  // 258 "Invalid handle", 5 "Illegal function call"
  std::string message;
  unsigned line;  // the failing call's fixed number, shown after "Line: "
};

constexpr unsigned kErrorInvalidHandle = 258;
constexpr unsigned kErrorIllegalFunctionCall = 5;

// Any thread: asks the program to end with status 0.
void request_close();
bool close_requested();

// Game thread: serves a pending stop (parks the thread for good and reports it stopped) or pause
// (waits in 10 ms pauses until the next key). Returns when nothing holds the game.
void serve_requests();

// Display thread: the Pause key. The next key press ends the pause and is consumed.
void request_pause();
bool paused();
// Display thread: a key press arrived while paused; ends the pause. Returns true when it did.
bool consume_key_if_paused();

// Housekeeping thread: tells the game thread to stop, waits in 16 ms pauses until it reports that
// it has (at most kStopWaitLimitMs), and ends the process with status 0.
[[noreturn]] void carry_out_close_request();
constexpr int kStopWaitLimitMs = 2000;
bool game_thread_stopped();

// Game thread: raises a run-time error; asks the host's error handler (Yes: true, go on) at once,
// and on No ends the program as end_program does.
void raise_runtime_error(unsigned number, const char* message, unsigned line);

// The host answers run-time errors. Without a handler every error is answered Yes.
using ErrorHandler = std::function<bool(const RuntimeError&)>;
void set_error_handler(ErrorHandler handler);

// The host ends the process. Default: flush standard streams, then _exit(status).
using ExitHandler = std::function<void(int status)>;
void set_exit_handler(ExitHandler handler);
[[noreturn]] void exit_process(int status);
