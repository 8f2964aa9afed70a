// dialog_window.cpp: the run-time error dialog as the system's own message box.
#include <GL/freeglut.h>
#include <windows.h>

#include <cctype>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/glut/display.h"
#include "platform/os/windows/wide_text.h"

namespace {

// Windows names a program without its ".exe", as its title bars and the task manager do.
std::string without_exe(const std::string& name) {
  if (name.size() <= 4) return name;
  std::string ending = name.substr(name.size() - 4);
  for (char& letter : ending)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return ending == ".exe" ? name.substr(0, name.size() - 4) : name;
}

}  // namespace

// Yes and No, system-modal, owned by the game's window. The box keeps the display thread inside
// it until answered; the game thread waits for the answer meanwhile, and housekeeping still ends
// the program on a close request.
void serve_error_dialog() {
  const std::optional<RuntimeError> question = take_error_question();
  if (!question) return;
  const HWND owner = WindowFromDC(wglGetCurrentDC());
  const int answer = MessageBoxW(
      owner, wide_from_utf8(error_dialog_text(*question)).c_str(),
      wide_from_utf8(error_dialog_title(*question, without_exe(executable_name()))).c_str(),
      MB_YESNO | MB_ICONERROR | MB_SYSTEMMODAL);
  answer_error_question(answer == IDYES);
}
