#include "platform/glut/linux/pause_listener.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "platform/run_control/run_requests.h"  // not backend.h: X11 defines KeyPress

namespace {

// X servers with the evdev key codes (Xorg, Xvfb) number a key as Linux does plus 8, and Linux
// numbers the main block's keys by their PC set-1 scan codes.
constexpr unsigned kEvdevOffset = 8;

}  // namespace

void PauseListener::listen(Window window) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return;
  window_ = window;
  // Pause and Break share one key; Ctrl makes it Break.
  pause_keycode_ = XKeysymToKeycode(display_, XK_Pause);
  // Without this the server sends a fake release before every repeated press.
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  XSelectInput(display_, window, KeyPressMask);
  XFlush(display_);
}

void PauseListener::report_places(KeyPlaceReport report, KeyboardLostReport lost) {
  if (display_ == nullptr) return;
  report_places_ = report;
  report_lost_ = lost;
  XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask | FocusChangeMask);
  XFlush(display_);
}

void PauseListener::poll() {
  if (display_ == nullptr) return;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == FocusOut && report_lost_ != nullptr) report_lost_();
    if (event.type != KeyPress && event.type != KeyRelease) continue;
    const unsigned keycode = event.xkey.keycode;
    if (report_places_ != nullptr && keycode >= kEvdevOffset && keycode - kEvdevOffset <= 0xff) {
      report_places_(static_cast<std::uint8_t>(keycode - kEvdevOffset), event.type == KeyPress);
    }
    if (event.type != KeyPress || keycode != pause_keycode_) continue;
    if (event.xkey.state & ControlMask) {
      request_close();
    } else {
      request_pause();
    }
  }
}
