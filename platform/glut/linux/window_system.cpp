// window_system.cpp: the window's needs of X11 beyond FreeGLUT.
#include "platform/glut/window_system.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <iterator>
#include <string>
#include <vector>

#include "platform/glut/linux/pause_listener.h"
#include "window_icon_pixels.h"

namespace {

PauseListener pause_listener;

int on_display_connection_lost(Display*) {
  end_with_message("lost the connection to the display");
}

}  // namespace

void prepare_system_windows() {
  // The pause listener's connection lives beside GLUT's, on another thread's calls.
  XInitThreads();
  // A write to a display server that has gone away would raise SIGPIPE and end the game silently
  // before Xlib could report the lost connection; ignored, the write fails and the handler says so.
  std::signal(SIGPIPE, SIG_IGN);
  XSetIOErrorHandler(on_display_connection_lost);
}

void watch_pause_keys() {
  pause_listener.listen(glXGetCurrentDrawable());
}

void serve_pause_keys() {
  pause_listener.poll();
}

void watch_key_places(KeyPlaceReport report, KeyboardLostReport lost) {
  pause_listener.report_places(report, lost);
}

// WM_CLASS names the program, its instance and class alike, as a desktop entry's StartupWMClass
// does; _NET_WM_ICON carries every size of the game's icon and _NET_WM_PID the process (EWMH).
void introduce_window(const std::string& program) {
  Display* connection = glXGetCurrentDisplay();
  const Window window = glXGetCurrentDrawable();
  std::string name = program;
  XClassHint class_hint{name.data(), name.data()};
  XSetClassHint(connection, window, &class_hint);
  // Xlib takes a property of 32-bit items as an array of longs.
  const std::vector<long> icon(std::begin(kWindowIcon), std::end(kWindowIcon));
  XChangeProperty(connection, window, XInternAtom(connection, "_NET_WM_ICON", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                  static_cast<int>(icon.size()));
  const long process = getpid();
  XChangeProperty(connection, window, XInternAtom(connection, "_NET_WM_PID", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&process), 1);
  XFlush(connection);
}

// The whole X screen: a panel's share is left to the 80 % rule.
ScreenArea screen_area() {
  return {glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
}

// A window manager that takes full-screen requests says so (EWMH). Without one, FreeGLUT's own
// fallback places the window off the screen.
bool system_does_full_screen() {
  Display* connection = glXGetCurrentDisplay();
  const Atom supported = XInternAtom(connection, "_NET_SUPPORTED", True);
  const Atom full_screen = XInternAtom(connection, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || full_screen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(connection, DefaultRootWindow(connection), supported, 0, 4096, False,
                         XA_ATOM, &type, &format, &count, &remaining, &data) != Success) {
    return false;
  }
  bool found = false;
  const Atom* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && type == XA_ATOM && format == 32; ++i) {
    found = found || atoms[i] == full_screen;
  }
  if (data != nullptr) XFree(data);
  return found;
}
