/* image_limits.h: the largest image load_image accepts, shared by the PNG checks and the decoder.
 *
 * The screen is 499 x 415 and the game's pictures are sprites of tens of pixels, so nothing it
 * draws comes near this. 4096 on a side still takes any picture for a screen up to 4K wide, while
 * one decode stays bounded: at worst (16-bit RGBA, interlaced) the decoder holds about 0.5 GB for
 * a moment, where a header claiming 30000 x 17000 would ask for several gigabytes.
 * Plain C, because the decoder's implementation is compiled as C. */
#ifndef AILEN_PLATFORM_IMAGE_LIMITS_H
#define AILEN_PLATFORM_IMAGE_LIMITS_H

#define AILEN_MAX_IMAGE_SIDE 4096

#endif
