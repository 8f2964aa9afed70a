// keyboard.h: FreeGLUT's key callbacks for the game's window.
#pragma once

// Called for Alt+Enter.
using FullScreenToggle = void (*)();

void install_keyboard(FullScreenToggle toggle_full_screen);
