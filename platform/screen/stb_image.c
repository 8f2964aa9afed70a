/* stb_image.c: the one place stb_image's implementation is compiled.
 *
 * PNG only: the game's ten pictures are PNG, and every further decoder (JPEG, GIF, BMP, TGA, PSD,
 * HDR, PIC, PNM) would be more code reading untrusted bytes for no picture the game has. TGA in
 * particular has no signature, so almost any garbage would be "decoded" as one.
 * Files are read by load_image itself (bounded, regular files only), hence no stdio here. */
#include "platform/screen/image_limits.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS AILEN_MAX_IMAGE_SIDE

/* Third-party code: it is not held to this project's warning flags. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop
