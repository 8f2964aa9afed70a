/*
 * Keeps one GL texture holding the latest picture and paints it as a rectangle through the
 * fixed-function pipeline. An upload creates or refills the texture and records its size, which
 * later decides whether the storage can be reused and whether there is anything to draw. Both
 * uploading and drawing need the GL context that owns the texture to be current.
 */
#include "platform/glut/texture_view.h"

#include <GL/gl.h>
#include <GL/glext.h>

void TextureView::upload(const Pixel* pixels, int width, int height) {
  if (texture_ == 0) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows of four-byte pixels always end on a multiple of four, so no row is padded: 3 pixels take
  // 12 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // In memory a pixel runs blue, green, red, alpha: BGRA bytes. The alpha is not shown, so the
  // texture keeps only the colours.
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  }
}

void TextureView::draw(int area_width, int area_height, PlacedRect where) const {
  glViewport(0, 0, area_width, area_height);
  glClearColor(0, 0, 0, 1);
  // The clear ignores the viewport and comes before the test for an empty picture, so the area
  // turns black even when nothing was uploaded.
  glClear(GL_COLOR_BUFFER_BIT);
  draw_over(area_width, area_height, where);
}

void TextureView::draw_over(int area_width, int area_height, PlacedRect where) const {
  if (empty()) return;
  glViewport(0, 0, area_width, area_height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, area_width, area_height, 0, -1, 1);  // y downwards, as on the screen
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The texture's colour replaces the current GL colour, which would otherwise tint the picture.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const auto left = static_cast<GLfloat>(where.x);
  const auto top = static_cast<GLfloat>(where.y);
  const auto right = static_cast<GLfloat>(where.x + where.width);
  const auto bottom = static_cast<GLfloat>(where.y + where.height);
  glBegin(GL_QUADS);
  // Texture row 0 is the first row uploaded; with y running downwards it lands at the top, so the
  // picture needs no flipping.
  glTexCoord2f(0, 0);
  glVertex2f(left, top);
  glTexCoord2f(1, 0);
  glVertex2f(right, top);
  glTexCoord2f(1, 1);
  glVertex2f(right, bottom);
  glTexCoord2f(0, 1);
  glVertex2f(left, bottom);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}
