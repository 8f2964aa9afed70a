// pause_listener.h: the Pause key and Ctrl+Break, which reach no FreeGLUT callback.
//
// A second X connection selects key events on the game's window and sees them; it is polled from
// the display thread's timer, so no further thread is needed.
#pragma once

#include <X11/Xlib.h>

class PauseListener {
 public:
  // Starts listening on `window`; without a connection it stays silent.
  void listen(Window window);
  // Serves what arrived: Pause pauses the game, Ctrl+Break asks the program to end.
  void poll();

 private:
  Display* display_ = nullptr;
  KeyCode pause_keycode_ = 0;
};
