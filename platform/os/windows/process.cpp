// process.cpp: the program's arguments, streams, file, folder and end on Windows.
#include <windows.h>
// windows.h first: the headers below build on it.
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdlib>

#include "platform/os/os.h"
#include "platform/os/windows/wide_text.h"

std::vector<std::string> program_arguments(int, char**) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(utf8_from_wide(arguments[i]));
  LocalFree(arguments);
  return utf8;
}

namespace {

// Whether the C library's stream writes anywhere: a windowed program started without redirection
// has no handle behind standard output and error.
bool stream_has_handle(std::FILE* stream) {
  return _get_osfhandle(_fileno(stream)) >= 0;
}

}  // namespace

void prepare_standard_streams() {
  // A windowed program has no console of its own. Started from one, it writes its help and its
  // complaints there, unless its streams were already sent somewhere else.
  if ((!stream_has_handle(stdout) || !stream_has_handle(stderr)) &&
      AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!stream_has_handle(stdout)) std::freopen("CONOUT$", "w", stdout);
    if (!stream_has_handle(stderr)) std::freopen("CONOUT$", "w", stderr);
  }
  // Traces and screenshots on standard output are the same bytes on every system.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::string running_program_path(std::string& problem) {
  // The wide call: the ANSI one garbles a folder such as C:\Spiele\Überraschung in most code pages.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      problem = "cannot find the program's own file (error " + std::to_string(GetLastError()) + ")";
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return utf8_from_wide(path);
    }
    path.resize(path.size() * 2);  // cut short: a long path (\\?\ or a long-paths system)
  }
}

int enter_directory(const std::string& path) {
  return _wchdir(wide_from_utf8(path).c_str()) == 0 ? 0 : errno;
}

// TerminateProcess rather than ExitProcess (which _exit calls): the threads still running may
// be inside the OpenGL driver, and no DLL gets to run its detach code under them.
void end_process_now(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  _exit(status);  // should TerminateProcess ever fail
}

void without_standard_error(const std::function<void()>& work) {
  std::fflush(stderr);
  const int descriptor = _fileno(stderr);
  const int saved = _dup(descriptor);
  const int nothing = _open("NUL", _O_WRONLY);
  if (saved >= 0 && nothing >= 0) _dup2(nothing, descriptor);
  if (nothing >= 0) _close(nothing);
  work();
  std::fflush(stderr);
  if (saved >= 0) {
    _dup2(saved, descriptor);
    _close(saved);
  }
}
