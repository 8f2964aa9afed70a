// dialog_window.cpp: the run-time error dialog as a window of its own, on the display thread. It
// is a second top-level window; the game's window keeps repainting meanwhile.
#include <GL/freeglut.h>

#include <optional>

#include "platform/backend.h"
#include "platform/glut/display.h"
#include "platform/glut/texture_view.h"

namespace {

std::optional<ErrorDialog> dialog;
int dialog_window = 0;
TextureView dialog_view;

void answer(bool yes) {
  answer_error_question(yes);
  const int window = dialog_window;
  dialog_window = 0;
  dialog.reset();
  dialog_view = TextureView{};
  glutDestroyWindow(window);
}

void on_display() {
  if (!dialog) return;
  const std::vector<Pixel> pixels = dialog->pixels();
  dialog_view.upload(pixels.data(), dialog->width(), dialog->height());
  const int width = glutGet(GLUT_WINDOW_WIDTH);
  const int height = glutGet(GLUT_WINDOW_HEIGHT);
  dialog_view.draw(
      width, height,
      place_picture(Placement::centred, dialog->width(), dialog->height(), width, height));
  glutSwapBuffers();
}

void on_key(unsigned char character, int, int) {
  if (!dialog) return;
  if (const std::optional<bool> reply = dialog->press_key(character)) {
    answer(*reply);
  } else {
    glutPostRedisplay();
  }
}

void on_mouse(int button, int state, int x, int y) {
  if (!dialog || button != GLUT_LEFT_BUTTON || state != GLUT_UP) return;
  if (const std::optional<bool> reply = dialog->click(x, y)) answer(*reply);
}

// Closing the dialog's window is no Yes: the program ends. FreeGLUT also calls this when answer()
// destroys the window, which has by then cleared dialog_window.
void on_close() {
  if (dialog_window == 0) return;
  answer_error_question(false);
  dialog_window = 0;
  dialog.reset();
}

}  // namespace

void serve_error_dialog() {
  if (dialog_window != 0) return;
  std::optional<RuntimeError> question = take_error_question();
  if (!question) return;
  dialog.emplace(*question, executable_name());
  const int game_window = glutGetWindow();
  const int centre_x = glutGet(GLUT_WINDOW_X) + glutGet(GLUT_WINDOW_WIDTH) / 2;
  const int centre_y = glutGet(GLUT_WINDOW_Y) + glutGet(GLUT_WINDOW_HEIGHT) / 2;
  glutInitWindowSize(dialog->width(), dialog->height());
  glutInitWindowPosition(centre_x - dialog->width() / 2, centre_y - dialog->height() / 2);
  dialog_window = glutCreateWindow(dialog->title().c_str());
  glutDisplayFunc(on_display);
  glutKeyboardFunc(on_key);
  glutMouseFunc(on_mouse);
  glutCloseFunc(on_close);
  glutSetWindow(game_window);
}
