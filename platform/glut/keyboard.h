// keyboard.h: FreeGLUT's key callbacks for the game's window.
#pragma once

// On the game's window, once it is made and current: every key press is translated and carried out
// (key_actions.h).
void install_keyboard();
