// error_dialog.cpp: the dialog's texts, layout, keys and picture.
#include "platform/window/error_dialog.h"

#include <algorithm>
#include <cstdio>

#include "platform/keys/character_codes.h"
#include "platform/text/font.h"
#include "platform/window/canvas.h"

namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;

constexpr Pixel kFace = 0xFFD4D0C8;
constexpr Pixel kInk = 0xFF000000;
constexpr Pixel kLight = 0xFFFFFFFF;
constexpr Pixel kShadow = 0xFF808080;

// Formats twice: the first pass writes nothing and only measures, the second fills a string of
// exactly that length. The extra 1 in the size lets the terminating zero land in the string's own
// terminator position.
std::string format(const char* template_text, auto... values) {
  const int length = std::snprintf(nullptr, 0, template_text, values...);
  std::string result(static_cast<std::size_t>(length), '\0');
  std::snprintf(result.data(), result.size() + 1, template_text, values...);
  return result;
}

// What follows the last newline is added after the loop, so text without a newline gives one line,
// and "a\n\nb" gives "a", an empty line and "b".
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::string error_dialog_title(const RuntimeError& error, std::string_view program_name) {
  // The program name is copied into a string because a string_view need not end in a zero, which
  // %s relies on.
  return format("%s%u - %s", "Unhandled Error #", error.number, std::string(program_name).c_str());
}

std::string error_dialog_text(const RuntimeError& error) {
  return format("Line: %u (in %s)\n%s%s", error.line, "main module", error.message.c_str(),
                "\nContinue?");
}

ErrorDialog::ErrorDialog(const RuntimeError& error, std::string_view program_name)
    : title_(error_dialog_title(error, program_name)),
      lines_(split_lines(error_dialog_text(error))) {
  std::size_t longest = 0;
  for (const std::string& line : lines_) longest = std::max(longest, line.size());
  const int text_width = static_cast<int>(longest) * kCellWidth;
  // The two buttons and their gap take 2 * 80 + 12 = 172 pixels, so the dialog is never narrower
  // than 204, however short its lines.
  width_ = 2 * kMargin + std::max(text_width, 2 * kButtonWidth + kButtonGap);
  height_ =
      kMargin + static_cast<int>(lines_.size()) * kCellHeight + kMargin + kButtonHeight + kMargin;
}

// Drawing and click testing both take their boxes from here, so they cannot drift apart. In a
// dialog 204 wide, Yes starts at 16 and No at 16 + 80 + 12 = 108, ending one margin short of the
// right edge.
ErrorDialog::Box ErrorDialog::button_box(Button button) const {
  const int left = (width_ - (2 * kButtonWidth + kButtonGap)) / 2;
  const int x = button == Button::yes ? left : left + kButtonWidth + kButtonGap;
  return {x, height_ - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
}

std::optional<bool> ErrorDialog::press_key(unsigned char character) {
  switch (character) {
    case 'y':
    case 'Y':
      return true;
    case 'n':
    case 'N':
      return false;
    case kEnter:
    case ' ':
      // Focus starts on Yes, so Enter pressed before any Tab answers true.
      return focus_ == Button::yes;
    case kTab:
      focus_ = focus_ == Button::yes ? Button::no : Button::yes;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// A click in the gap or on the text gives no answer, and no click moves the focus.
std::optional<bool> ErrorDialog::click(int x, int y) const {
  if (button_box(Button::yes).contains(x, y)) return true;
  if (button_box(Button::no).contains(x, y)) return false;
  return std::nullopt;
}

// Paints a new canvas on each call, so a picture taken after Tab shows the moved focus.
std::vector<Pixel> ErrorDialog::pixels() const {
  Canvas canvas(width_, height_, kFace);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    canvas.text(kMargin, kMargin + static_cast<int>(i) * kCellHeight, lines_[i], kInk);
  }
  for (Button button : {Button::yes, Button::no}) {
    const Box box = button_box(button);
    canvas.frame({box.x, box.y, box.width, box.height}, kLight, kShadow);
    // The focus mark lies 3 pixels inside the button on every side: 74 x 20 within 80 x 26.
    if (button == focus_)
      canvas.frame({box.x + 3, box.y + 3, box.width - 6, box.height - 6}, kInk, kInk);
    const std::string_view label = button == Button::yes ? "Yes" : "No";
    const int label_width = static_cast<int>(label.size()) * kCellWidth;
    canvas.text(box.x + (box.width - label_width) / 2, box.y + (box.height - kCellHeight) / 2,
                label, kInk);
  }
  return canvas.take();
}
