/* sdl3_peer.c: the sdl3_peer library of sdl3_peer.h, around SDL 3's surfaces and blit. */
#include "sdl3_peer.h"

#include <SDL3/SDL.h>
#include <stdlib.h>
#include <string.h>

/* Holds an ARGB screen and a sprite surface in one heap object from open to close; the screen is
   filled only at opening, so blits accumulate on it and a pixel read sees their combined result. */
struct Sdl3Peer {
  SDL_Surface* screen;
  SDL_Surface* sprite;
};

Sdl3Peer* sdl3_peer_open(int screen_width, int screen_height, uint32_t screen_fill,
                         const uint32_t* sprite, int sprite_size) {
  Sdl3Peer* peer = calloc(1, sizeof *peer);
  if (peer == NULL) return NULL;
  peer->screen = SDL_CreateSurface(screen_width, screen_height, SDL_PIXELFORMAT_ARGB8888);
  peer->sprite = SDL_CreateSurface(sprite_size, sprite_size, SDL_PIXELFORMAT_ARGB8888);
  if (peer->screen == NULL || peer->sprite == NULL) {
    /* One surface may exist without the other; SDL_DestroySurface ignores NULL, so closing frees
       whichever was made. */
    sdl3_peer_close(peer);
    return NULL;
  }
  SDL_FillSurfaceRect(peer->screen, NULL, screen_fill);
  for (int y = 0; y < sprite_size; ++y) {
    /* Copied row by row because SDL may pad its rows: a 64-pixel source row is 64 * 4 = 256 bytes,
       but the pitch can be larger. */
    memcpy((char*)peer->sprite->pixels + (size_t)y * (size_t)peer->sprite->pitch,
           sprite + (size_t)y * (size_t)sprite_size, (size_t)sprite_size * sizeof *sprite);
  }
  SDL_SetSurfaceBlendMode(peer->sprite, SDL_BLENDMODE_BLEND);
  return peer;
}

void sdl3_peer_blit(Sdl3Peer* peer, int x, int y) {
  const SDL_Rect place = {x, y, peer->sprite->w, peer->sprite->h};
  SDL_BlitSurface(peer->sprite, NULL, peer->screen, &place);
}

uint32_t sdl3_peer_screen_pixel(const Sdl3Peer* peer, int x, int y) {
  /* The pitch counts bytes, hence the char pointer; x and y must lie within the screen. */
  const char* row = (const char*)peer->screen->pixels + (size_t)y * (size_t)peer->screen->pitch;
  uint32_t pixel;
  memcpy(&pixel, row + (size_t)x * sizeof pixel, sizeof pixel);
  return pixel;
}

const char* sdl3_peer_error(void) {
  return SDL_GetError();
}

void sdl3_peer_close(Sdl3Peer* peer) {
  if (peer == NULL) return;
  SDL_DestroySurface(peer->sprite);
  SDL_DestroySurface(peer->screen);
  free(peer);
}
