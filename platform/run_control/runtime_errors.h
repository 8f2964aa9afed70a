// runtime_errors.h: the run-time errors a game call raises, each number beside its message, and
// the host's handler that answers them.
#pragma once

#include <functional>
#include <string>

struct RuntimeErrorKind {
  unsigned number;
  const char* message;
};

inline constexpr RuntimeErrorKind kErrorInvalidHandle{258, "Invalid handle"};
inline constexpr RuntimeErrorKind kErrorIllegalFunctionCall{5, "Illegal function call"};

struct RuntimeError {
  unsigned number;  // a RuntimeErrorKind's
  std::string message;
  unsigned line;  // the failing call's fixed number, shown after "Line: "
};

// Game thread: raises a run-time error; asks the host's error handler (Yes: true, go on) at once,
// and on No ends the program as end_program does.
void raise_runtime_error(const RuntimeErrorKind& kind, unsigned line);

// The host answers run-time errors. Without a handler every error is answered Yes.
using ErrorHandler = std::function<bool(const RuntimeError&)>;
void set_error_handler(ErrorHandler handler);
