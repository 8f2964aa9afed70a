// display_sync.cpp: the display's refresh as WGL and the display settings give it.
#include "platform/glut/display_sync.h"

#include <windows.h>

namespace {

using SwapInterval = BOOL(WINAPI*)(int interval);

}  // namespace

bool swap_at_each_refresh() {
  // WGL_EXT_swap_control's one function, which the driver gives only when it has the extension.
  // Through void (*)(), the one function type any other may be cast from without a warning.
  const auto set = reinterpret_cast<SwapInterval>(
      reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
  return set != nullptr && set(1) == TRUE;
}

int refresh_interval_us() {
  const HWND window = WindowFromDC(wglGetCurrentDC());
  MONITORINFOEXW monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return 0;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  // 0 and 1 stand for the hardware's own default rate, which they do not give.
  return mode.dmDisplayFrequency > 1 ? static_cast<int>(1'000'000 / mode.dmDisplayFrequency) : 0;
}
