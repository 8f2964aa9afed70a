// window_system.cpp: the window's needs of Windows beyond FreeGLUT.
#include "platform/glut/window_system.h"

#include <GL/freeglut.h>
#include <windows.h>

#include <cstdlib>

#include "platform/backend.h"

namespace {

WNDPROC glut_window_procedure = nullptr;
KeyPlaceReport report_places = nullptr;
KeyboardLostReport report_lost = nullptr;

// A key message's place: bits 16 to 23 of its details are the key's set-1 scan code, and bit 24
// marks the extended keys (E0), which share those codes with the main block's and are no place
// of it.
void report_place(UINT message, LPARAM details) {
  if (report_places == nullptr || (message != WM_KEYDOWN && message != WM_KEYUP)) return;
  if ((details >> 24) & 1) return;
  report_places(static_cast<std::uint8_t>((details >> 16) & 0xff), message == WM_KEYDOWN);
}

// FreeGLUT gives Pause and Ctrl+Break (VK_CANCEL, which Ctrl turns Pause into) to no callback,
// nor a key's place to any, so the game's window procedure is wrapped to see them first.
LRESULT CALLBACK see_pause_keys(HWND window, UINT message, WPARAM key, LPARAM details) {
  if (message == WM_KEYDOWN && key == VK_PAUSE) request_pause();
  if (message == WM_KEYDOWN && key == VK_CANCEL) request_close();
  report_place(message, details);
  if (message == WM_KILLFOCUS && report_lost != nullptr) report_lost();
  return CallWindowProcW(glut_window_procedure, window, message, key, details);
}

}  // namespace

void prepare_system_windows() {
  // FreeGLUT here reads DISPLAY as the name of a display device; an X11 value such as ":0", set
  // under Wine, makes it fail to open the screen.
  _putenv("DISPLAY=");
  SetEnvironmentVariableW(L"DISPLAY", nullptr);
}

void watch_pause_keys() {
  const HWND window = WindowFromDC(wglGetCurrentDC());
  glut_window_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&see_pause_keys)));
}

// The wrapped window procedure has served them as they came.
void serve_pause_keys() {}

void watch_key_places(KeyPlaceReport report, KeyboardLostReport lost) {
  report_places = report;
  report_lost = lost;
}

// FreeGLUT's full screen on Windows is the system's own: a borderless window over the monitor.
bool system_does_full_screen() {
  return true;
}
