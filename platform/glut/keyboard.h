// keyboard.h: FreeGLUT's key callbacks for the game's window.
#pragma once

// What the window does for the keys that are window commands.
struct KeyboardCommands {
  void (*toggle_full_screen)();                 // Alt+Enter
  void (*pace_changed)(int frames_per_second);  // after Ctrl+F11 or Ctrl+F12 changed the pace
};

void install_keyboard(KeyboardCommands commands);
