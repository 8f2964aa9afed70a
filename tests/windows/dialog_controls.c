/* dialog_controls.c: what a dialog of another program shows, read through the Windows API.
 *
 * Wine draws a message box's text and buttons itself, inside one X window, so neither X nor a
 * screenshot can read them back exactly; its own user32 can. test_window compiles this with
 * MinGW-w64 and runs it under Wine beside the game:
 *
 *   dialog_controls.exe TITLE
 *
 * finds the dialog (window class #32770) titled TITLE and writes, for each of its visible
 * controls in order, "ID<tab>CLASS<tab>TEXT" and a NUL byte, in UTF-8. Status 1 when there is no
 * such dialog. */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

static void put_utf8(const wchar_t *text) {
  char buffer[8192];
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL);
  if (length > 0) fwrite(buffer, 1, (size_t)length - 1, stdout);
}

static BOOL CALLBACK put_control(HWND control, LPARAM unused) {
  wchar_t class_name[256];
  wchar_t text[4096];
  (void)unused;
  /* A message box hides or destroys the buttons its type does not ask for. */
  if (!IsWindowVisible(control)) return TRUE;
  if (!GetClassNameW(control, class_name, 256)) class_name[0] = L'\0';
  if (!GetWindowTextW(control, text, 4096)) text[0] = L'\0';
  printf("%d\t", GetDlgCtrlID(control));
  put_utf8(class_name);
  fputc('\t', stdout);
  put_utf8(text);
  fputc('\0', stdout);
  return TRUE;
}

int wmain(int argc, wchar_t **argv) {
  if (argc != 2) {
    fputs("usage: dialog_controls TITLE\n", stderr);
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);
  const HWND dialog = FindWindowW(L"#32770", argv[1]);
  if (dialog == NULL) return 1;
  EnumChildWindows(dialog, put_control, 0);
  return fflush(stdout) == 0 ? 0 : 1;
}
