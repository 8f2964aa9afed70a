// backend_contract.cpp: compiled into every program with a backend, so that the link fails for a
// backend that does not define each function of the contract.
#include "platform/backend_contract.h"

// Of external linkage, so the compiler keeps the table and the linker must find what it names.
struct BackendContract {
  void (*prepare)();
  void (*run)(int, char**);
  void (*serve_dialog)();
  void (*toggle_full_screen)();
  void (*show_new_pace)(int);
  void (*show_sound_state)(bool);
};

// Never read: its only job is to name each function. Kept by the linker too, which would otherwise
// drop it unread and its references with it (the page's linker does).
extern const BackendContract kBackendContract;
[[gnu::used]] const BackendContract kBackendContract{prepare_backend,    run_display,
                                                     serve_error_dialog, toggle_full_screen,
                                                     show_new_pace,      show_sound_state};
