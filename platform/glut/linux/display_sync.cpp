// display_sync.cpp: the display's refresh as GLX and RandR give it.
#include "platform/glut/display_sync.h"

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string_view>

namespace {

// Whether `name` is one of the space-separated names of `extensions`.
bool names_extension(const char* extensions, std::string_view name) {
  // A null list is read as empty, so the loop is skipped and the answer is false.
  std::string_view rest = extensions != nullptr ? extensions : "";
  while (!rest.empty()) {
    const std::size_t end = rest.find(' ');
    // Whole names are compared because one may begin another: a plain substring search for
    // GLX_EXT_swap_control would also accept GLX_EXT_swap_control_tear. For the last name `end` is
    // npos, and substr then takes all that is left.
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

template <typename Function>
Function glx_function(const char* name) {
  // A non-null address does not prove support, since GLX may return one for a function the driver
  // lacks. Callers therefore look the extension up by name first.
  return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

bool swap_at_each_refresh() {
  Display* connection = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  if (connection == nullptr || window == None) return false;
  const char* extensions = glXQueryExtensionsString(connection, DefaultScreen(connection));
  if (names_extension(extensions, "GLX_EXT_swap_control")) {
    if (const auto set = glx_function<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT")) {
      set(connection, window, 1);
      // The EXT call returns nothing, so success here means only that the request was made; the
      // MESA one below reports 0 on success.
      return true;
    }
  }
  if (names_extension(extensions, "GLX_MESA_swap_control")) {
    if (const auto set = glx_function<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA")) {
      return set(1) == 0;
    }
  }
  return false;
}

// Xvfb, for one, has no refresh and gives a rate of 0.
int refresh_interval_us() {
  Display* connection = glXGetCurrentDisplay();
  if (connection == nullptr) return 0;
  XRRScreenConfiguration* screen = XRRGetScreenInfo(connection, DefaultRootWindow(connection));
  if (screen == nullptr) return 0;
  const short rate = XRRConfigCurrentRate(screen);
  XRRFreeScreenConfigInfo(screen);
  // The division drops the fraction: 60 Hz gives 16666 microseconds.
  return rate > 0 ? 1'000'000 / rate : 0;
}
