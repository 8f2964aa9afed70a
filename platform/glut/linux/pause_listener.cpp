#include "platform/glut/linux/pause_listener.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "platform/run_control/run_requests.h"  // not backend.h: X11 defines KeyPress

void PauseListener::listen(Window window) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return;
  // Pause and Break share one key; Ctrl makes it Break.
  pause_keycode_ = XKeysymToKeycode(display_, XK_Pause);
  // Without this the server sends a fake release before every repeated press.
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  XSelectInput(display_, window, KeyPressMask);
  XFlush(display_);
}

void PauseListener::poll() {
  if (display_ == nullptr) return;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != KeyPress || event.xkey.keycode != pause_keycode_) continue;
    if (event.xkey.state & ControlMask) {
      request_close();
    } else {
      request_pause();
    }
  }
}
