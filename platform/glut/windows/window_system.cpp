// window_system.cpp: the window's needs of Windows beyond FreeGLUT.
#include "platform/glut/window_system.h"

#include <GL/freeglut.h>
#include <windows.h>

#include <cstdlib>
#include <string>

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

// The window's icons are the program's own, in the two sizes the system draws them at.
void introduce_window(const std::string&) {
  const HWND window = WindowFromDC(wglGetCurrentDC());
  const HINSTANCE program = GetModuleHandleW(nullptr);
  const struct {
    WPARAM which;
    int width_metric, height_metric;
  } icons[] = {{ICON_BIG, SM_CXICON, SM_CYICON}, {ICON_SMALL, SM_CXSMICON, SM_CYSMICON}};
  for (const auto& icon : icons) {
    // Shared: the system keeps the icon as long as the program, and nothing frees it.
    const HANDLE image = LoadImageW(program, MAKEINTRESOURCEW(AILEN_ICON_RESOURCE), IMAGE_ICON,
                                    GetSystemMetrics(icon.width_metric),
                                    GetSystemMetrics(icon.height_metric), LR_SHARED);
    if (image != nullptr) {
      SendMessageW(window, WM_SETICON, icon.which, reinterpret_cast<LPARAM>(image));
    }
  }
}

// The work area of the window's monitor (the screen less the task bar), in device pixels: the
// program is per-monitor DPI aware by its manifest, so a scaled display does not shrink it.
ScreenArea screen_area() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const HMONITOR shown_on =
      MonitorFromWindow(WindowFromDC(wglGetCurrentDC()), MONITOR_DEFAULTTOPRIMARY);
  if (!GetMonitorInfoW(shown_on, &monitor)) {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
}

// FreeGLUT's full screen on Windows is the system's own: a borderless window over the monitor.
bool system_does_full_screen() {
  return true;
}
