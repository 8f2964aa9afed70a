/*
 * Holds at most one error dialog: serve_error_dialog turns a waiting question into a shown
 * picture, and keys and clicks then either redraw it or close it and pass on the answer.
 */
#include "platform/web/dialog_window.h"

#include <emscripten.h>

#include <optional>

#include "platform/backend.h"
#include "platform/web/page.h"
#include "platform/web/page_contract.h"

namespace {

std::optional<ErrorDialog> open_dialog;

void show() {
  const std::vector<Pixel> face = open_dialog->pixels();
  page_show_dialog(open_dialog->title(), face.data(), open_dialog->width(), open_dialog->height());
}

void answer(std::optional<bool> yes) {
  if (!yes) {
    show();  // the focus may have moved
    return;
  }
  // `yes` is a copy, so it outlives the dialog destroyed here.
  close_error_dialog();
  answer_error_question(*yes);
}

}  // namespace

void serve_error_dialog() {
  // Checked before taking, so no second question is taken while one is unanswered.
  if (open_dialog) return;
  if (std::optional<RuntimeError> question = take_error_question()) {
    open_dialog.emplace(*question, program_name());
    show();
  }
}

void close_error_dialog() {
  if (!open_dialog) return;
  open_dialog.reset();
  page_hide_dialog();
}

bool press_dialog_key(unsigned char character) {
  if (!open_dialog) return false;
  answer(open_dialog->press_key(character));
  // True even for a key that answers nothing.
  return true;
}

EMSCRIPTEN_KEEPALIVE void web_dialog_click(int x, int y) {
  if (open_dialog) answer(open_dialog->click(x, y));
}
