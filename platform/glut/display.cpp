#include "platform/glut/display.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/backend.h"
#include "platform/glut/display_sync.h"
#include "platform/glut/keyboard.h"
#include "platform/glut/texture_view.h"
#include "platform/glut/window_system.h"

namespace {

constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 400;
constexpr int kPauseAfterRepaintMs = 4;
constexpr int kRepaintTimerMs = 1000 / 60 - kPauseAfterRepaintMs;
// With low latency, the longest the display waits for a new picture before it serves the
// window's events again: a key waits no longer than this to reach the ring.
constexpr int kLongestPictureWaitMs = 1;

std::string executable_file_name;
int game_window = 0;
TextureView picture_view;
std::uint64_t shown_sequence = 0;
ScreenMode screen_mode;
PaceNotice pace_notice;
TextureView notice_view;
std::uint64_t notice_taken_up = 0;
bool timer_armed = false;
bool window_visible = true;
// Window pixels to a picture pixel in both directions, while in the window.
int window_factor = 1;

// With low latency: the newest picture a repaint has been asked for and whether the pace notice
// was showing then, when the last repaint was, and the least time between two repaints (0: none,
// as where the swap itself waits for the display's refresh or the refresh is not known).
std::uint64_t repaint_asked_for = 0;
bool notice_asked_for = false;
std::int64_t last_repaint_us = 0;
int repaint_spacing_us = 0;
// With low latency, the picture last taken up: one equal to it (the game often draws the same
// picture several frames running) would cost a repaint that changes no pixel.
Image drawn_picture;

void on_timer(int);

// The timer serves the pause keys and the error dialog; in the steady cycle it also asks for
// the next repaint.
void arm_repaint_timer() {
  if (timer_armed) return;
  timer_armed = true;
  glutTimerFunc(kRepaintTimerMs, on_timer, 0);
}

// The window takes the game screen's size at the chosen scale; a window opened larger than one to
// one is placed in the middle of the screen again.
void open_window_at_scale() {
  const WindowScale chosen = chosen_window_scale();
  const ScreenArea area = screen_area();
  window_factor = window_scale_factor(chosen, picture_view.width(), picture_view.height(),
                                      area.width, area.height);
  const int width = picture_view.width() * window_factor;
  const int height = picture_view.height() * window_factor;
  glutReshapeWindow(width, height);
  if (window_factor > 1) {
    glutPositionWindow(std::max(0, (area.width - width) / 2),
                       std::max(0, (area.height - height) / 2));
  }
}

void show_newest_picture() {
  const Picture* picture = take_newest_picture();
  if (picture == nullptr || picture->width <= 0 || picture->sequence == shown_sequence) return;
  const bool new_size =
      picture->width != picture_view.width() || picture->height != picture_view.height();
  picture_view.upload(picture->pixels.data(), picture->width, picture->height);
  shown_sequence = picture->sequence;
  if (low_latency_presentation()) drawn_picture = *picture;
  if (new_size && !screen_mode.full_screen) open_window_at_scale();
}

// Over the picture, after it is drawn: the game's screen never holds the notice.
void draw_pace_notice(int width, int height, PlacedRect picture) {
  if (!pace_notice.visible_at(active_clock().now_ms())) return;
  const Image& notice = pace_notice.picture();
  if (notice_taken_up != pace_notice.number()) {
    notice_view.upload(notice.pixels.data(), notice.width, notice.height);
    notice_taken_up = pace_notice.number();
  }
  notice_view.draw_over(width, height,
                        place_pace_notice(picture, picture_view.width(), picture_view.height(),
                                          notice.width, notice.height));
}

void on_display() {
  show_newest_picture();
  const int width = glutGet(GLUT_WINDOW_WIDTH);
  const int height = glutGet(GLUT_WINDOW_HEIGHT);
  const PlacedRect picture = place_picture(screen_mode.placement, picture_view.width(),
                                           picture_view.height(), width, height);
  picture_view.draw(width, height, picture);
  draw_pace_notice(width, height, picture);
  glutSwapBuffers();
  if (low_latency_presentation()) {
    last_repaint_us = active_clock().now_us();
    return;
  }
  active_clock().sleep_ms(kPauseAfterRepaintMs);
  arm_repaint_timer();
}

// With low latency, between the window's events: waits a moment for a new picture (or a change
// of the pace notice) and asks for its repaint at once, or once the least time between two
// repaints has passed. Hidden, the window is not repainted, and nothing is asked twice.
void on_idle() {
  // The window has gone; the loop ends once FreeGLUT has destroyed it.
  if (game_window == 0) {
    glutIdleFunc(nullptr);
    return;
  }
  const std::uint64_t handed_over =
      wait_for_picture_after(repaint_asked_for, kLongestPictureWaitMs);
  const bool notice_visible = pace_notice.visible_at(active_clock().now_ms());
  if (handed_over == repaint_asked_for && notice_visible == notice_asked_for) return;
  if (notice_visible == notice_asked_for) {
    const Picture* newest = take_newest_picture();
    if (newest != nullptr && newest->width == drawn_picture.width &&
        newest->height == drawn_picture.height && newest->pixels == drawn_picture.pixels) {
      repaint_asked_for = newest->sequence;
      return;
    }
  }
  const std::int64_t due_us = last_repaint_us + repaint_spacing_us;
  if (repaint_spacing_us > 0 && active_clock().now_us() < due_us) {
    active_clock().sleep_until_us(
        std::min(due_us, active_clock().now_us() + kLongestPictureWaitMs * 1000));
    return;
  }
  repaint_asked_for = handed_over;
  notice_asked_for = notice_visible;
  glutSetWindow(game_window);
  glutPostRedisplay();
}

void on_timer(int) {
  timer_armed = false;
  if (game_window == 0) return;
  serve_pause_keys();
  glutSetWindow(game_window);
  serve_error_dialog();
  // With low latency the idle function asks for the repaints.
  if (low_latency_presentation()) {
    arm_repaint_timer();
    return;
  }
  // Timers are global: post the repaint to the game's window, not whichever window is current.
  glutSetWindow(game_window);
  glutPostRedisplay();
  // A hidden window gets no repaint; keep serving pause keys and dialogs all the same.
  if (!window_visible) arm_repaint_timer();
}

// The window system has closed the window (close button, Alt+F4 through a window manager); FreeGLUT
// destroys it after this returns.
void on_close() {
  game_window = 0;
  request_close();
}

void on_window_status(int state) {
  window_visible = state != GLUT_HIDDEN && state != GLUT_FULLY_COVERED;
}

}  // namespace

void toggle_full_screen() {
  static int window_x = 0;
  static int window_y = 0;
  const bool managed = system_does_full_screen();
  screen_mode = next_screen_mode(screen_mode);
  const bool entering = screen_mode.full_screen && screen_mode.placement == Placement::centred;
  if (entering) {
    window_x = glutGet(GLUT_WINDOW_X);
    window_y = glutGet(GLUT_WINDOW_Y);
    if (managed) {
      glutFullScreen();
    } else {
      glutPositionWindow(0, 0);
      glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    }
  } else if (!screen_mode.full_screen) {
    if (managed) glutLeaveFullScreen();
    glutPositionWindow(window_x, window_y);
    if (!picture_view.empty()) {
      glutReshapeWindow(picture_view.width() * window_factor,
                        picture_view.height() * window_factor);
    }
  }
  glutPostRedisplay();
}

void show_new_pace(int frames_per_second) {
  pace_notice.show(pace_notice_text(frames_per_second), active_clock().now_ms());
  glutPostRedisplay();
}

void show_sound_state(bool on) {
  pace_notice.show(sound_notice_text(on), active_clock().now_ms());
  glutPostRedisplay();
}

namespace {

// The window system's own fatal errors (no display to open, the connection to it lost) would end
// the process with exit(), whose static destructors then race with the game and housekeeping
// threads. They end it the way the program always ends, after one line that says why. GLUT's
// and the pause listener's connections may both fail at once: the first to report ends the
// process, and the other waits for that.
std::atomic_flag ending_for_window_system;

[[noreturn]] void end_for_window_system(const char* format, va_list arguments) {
  if (!ending_for_window_system.test_and_set()) {
    std::fprintf(stderr, "%s: ", program_name().c_str());
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    exit_process(1);
  }
  for (;;) active_clock().sleep_ms(16);
}

void on_window_system_error(const char* format, va_list arguments) {
  end_for_window_system(format, arguments);
}

}  // namespace

void end_with_message(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  end_for_window_system(format, arguments);
}

void prepare_backend() {
  prepare_system_windows();
  glutInitErrorFunc(on_window_system_error);
}

const std::string& executable_name() {
  return executable_file_name;
}

void run_display(int argc, char** argv) {
  executable_file_name = argc > 0 ? program_name_of(argv[0]) : program_name();
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowSize(kInitialWidth, kInitialHeight);
  // Without a window manager a window would sit at (-1, -1), a pixel off the screen.
  glutInitWindowPosition(std::max(0, (glutGet(GLUT_SCREEN_WIDTH) - kInitialWidth) / 2),
                         std::max(0, (glutGet(GLUT_SCREEN_HEIGHT) - kInitialHeight) / 2));
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  game_window = glutCreateWindow("Untitled");
  introduce_window(program_name());
  watch_pause_keys();
  glutDisplayFunc(on_display);
  glutWindowStatusFunc(on_window_status);
  glutCloseFunc(on_close);
  install_keyboard();
  if (low_latency_presentation()) {
    // Where each swap waits for the refresh, that keeps the repaints to one a refresh.
    repaint_spacing_us = swap_at_each_refresh() ? 0 : refresh_interval_us();
    glutIdleFunc(on_idle);
  }
  arm_repaint_timer();
  glutMainLoop();
  // The loop ends when the window system has taken the window away; the close request it raised
  // is carried out by the housekeeping thread.
  request_close();
  for (;;) active_clock().sleep_ms(16);
}
