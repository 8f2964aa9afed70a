// error_dialog.h: the run-time error dialog, decided and drawn without a window. How its question
// passes between the threads is in error_question.h.
//
// The window (platform/glut, or the page in platform/web) shows `pixels()` under `title()` and
// forwards keys and clicks; everything else (texts, layout, focus, which key answers what) lives
// here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layer.h"
#include "platform/run_control/runtime_errors.h"

// "Unhandled Error #258 - ailen"
std::string error_dialog_title(const RuntimeError& error, std::string_view program_name);
// "Line: 41 (in main module)\nInvalid handle\nContinue?"
std::string error_dialog_text(const RuntimeError& error);

class ErrorDialog {
 public:
  enum class Button { yes, no };
  struct Box {
    int x, y, width, height;
    bool contains(int px, int py) const {
      return px >= x && px < x + width && py >= y && py < y + height;
    }
  };

  ErrorDialog(const RuntimeError& error, std::string_view program_name);

  const std::string& title() const { return title_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Box button_box(Button button) const;

  // Y and N answer; Enter and blank press the focused button; Tab moves the focus.
  // Returns the answer (true: Yes) once there is one.
  std::optional<bool> press_key(unsigned char character);
  // A click (mouse button released) at a point of the dialog.
  std::optional<bool> click(int x, int y) const;

  // The dialog's picture, rows top to bottom, 0xAARRGGBB.
  std::vector<Pixel> pixels() const;

 private:
  std::string title_;
  std::vector<std::string> lines_;
  int width_ = 0;
  int height_ = 0;
  Button focus_ = Button::yes;
};
