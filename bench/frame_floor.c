/* frame_floor.c: the floor that a frame of the game is measured against: the two things every
 * frame must do, as plain C loops built with -O3. It fills a 499 x 415 screen with opaque black
 * and copies it into the next of three picture buffers, FRAMES times (default 200000), and prints
 * the frames per second as ailen-replay does. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kPixels = 499 * 415 };

static uint32_t screen[kPixels];
static uint32_t buffers[3][kPixels];

static double seconds_now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  char* end = NULL;
  const long frames = argc > 1 ? strtol(argv[1], &end, 10) : 200000;
  if (argc > 2 || (end != NULL && *end != '\0') || frames < 1) {
    fprintf(stderr, "usage: frame_floor [FRAMES]\n");
    return 2;
  }
  const double start = seconds_now();
  for (long frame = 0; frame < frames; ++frame) {
    uint32_t* buffer = buffers[frame % 3];
    for (int i = 0; i < kPixels; ++i) screen[i] = 0xFF000000u;
    for (int i = 0; i < kPixels; ++i) buffer[i] = screen[i];
    /* Tells the compiler that the pixels are read here, so every frame's work stays. */
    __asm__ volatile("" : : "r"(screen), "r"(buffer) : "memory");
  }
  const double seconds = seconds_now() - start;
  fprintf(stderr, "frame_floor: %ld frames, %.0f frames per second\n", frames,
          (double)frames / seconds);
  return 0;
}
