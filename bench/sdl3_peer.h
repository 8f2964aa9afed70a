// sdl3_peer.h: SDL 3's alpha blit of a sprite onto a screen, for screen_bench only. SDL 3 lives
// inside the sdl3_peer library with its symbols hidden, so that SDL2, whose functions have the
// same names, can be measured in the same run.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Sdl3Peer Sdl3Peer;

// A screen of the given size filled with `screen_fill`, and a square sprite of `sprite_size`
// pixels a side (0xAARRGGBB, rows top to bottom) that blends over it; NULL if SDL 3 fails, with
// the reason in sdl3_peer_error().
Sdl3Peer* sdl3_peer_open(int screen_width, int screen_height, uint32_t screen_fill,
                         const uint32_t* sprite, int sprite_size);
// Blits the sprite with its top-left corner at (x, y).
void sdl3_peer_blit(Sdl3Peer* peer, int x, int y);
// The screen's pixel at (x, y).
uint32_t sdl3_peer_screen_pixel(const Sdl3Peer* peer, int x, int y);
const char* sdl3_peer_error(void);
void sdl3_peer_close(Sdl3Peer* peer);

#ifdef __cplusplus
}
#endif
