// pause_listener.h: the Pause key and Ctrl+Break, which reach no FreeGLUT callback.
//
// A second X connection selects key events on the game's window and sees them; it is polled from
// the display thread's timers, so no further thread is needed. The same events carry each key's
// place, its key code, which FreeGLUT keeps to itself.
#pragma once

#include <X11/Xlib.h>

#include "platform/glut/window_system.h"

class PauseListener {
 public:
  // Starts listening on `window`; without a connection it stays silent.
  void listen(Window window);
  // From then on also reports each key going down and up by its place.
  void report_places(KeyPlaceReport report, KeyboardLostReport lost);
  // Serves what arrived: Pause pauses the game, Ctrl+Break asks the program to end.
  void poll();

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  KeyPlaceReport report_places_ = nullptr;
  KeyboardLostReport report_lost_ = nullptr;
  KeyCode pause_keycode_ = 0;
};
