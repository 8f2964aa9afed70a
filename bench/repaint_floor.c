/* repaint_floor.c: the floor that latency_bench.py measures the game's way from a key to its
 * picture against: the same stack (FreeGLUT, OpenGL, the X server) doing the least it can. A
 * 499 x 415 window shows a texture of that size; each key fills it anew, black and white in
 * turn, and repaints at once. */
#include <GL/freeglut.h>
#include <stdint.h>

enum { kWidth = 499, kHeight = 415 };

static uint32_t pixels[kWidth * kHeight];
static unsigned keys_taken;

static void fill_for_keys_taken(void) {
  const uint32_t colour = keys_taken % 2 == 1 ? 0xFFFFFFFFu : 0xFF000000u;
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = colour;
}

static void on_display(void) {
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  glClear(GL_COLOR_BUFFER_BIT);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-1, 1);
  glTexCoord2f(1, 0);
  glVertex2f(1, 1);
  glTexCoord2f(1, 1);
  glVertex2f(1, -1);
  glTexCoord2f(0, 1);
  glVertex2f(-1, -1);
  glEnd();
  glutSwapBuffers();
}

static void on_key(unsigned char key, int x, int y) {
  (void)key;
  (void)x;
  (void)y;
  ++keys_taken;
  fill_for_keys_taken();
  glutPostRedisplay();
}

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowSize(kWidth, kHeight);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("repaint floor");
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  fill_for_keys_taken();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_TEXTURE_2D);
  glutDisplayFunc(on_display);
  glutKeyboardFunc(on_key);
  glutMainLoop();
  return 0;
}
