// Chooses the touch layout (page.css's html.touch) on a device with a touch screen. Loaded as a
// plain script from the page's head, so that it runs before the first layout and a phone never
// shows the desktop layout first.
if (navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches) {
  document.documentElement.classList.add("touch");
}
