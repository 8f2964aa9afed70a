// files.cpp: reading and writing the files the programs name, on Windows, through the wide calls
// so that any file name works, and always in binary mode.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "platform/os/os.h"
#include "platform/os/windows/wide_text.h"

std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path,
                                                           std::size_t limit) {
  // Full sharing lets the file be read while another program has it open for writing, or renames
  // or deletes it.
  const HANDLE file = CreateFileW(wide_from_utf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  // Stays nullopt until the type and size checks pass, so every outcome after the open runs
  // through the one CloseHandle below.
  std::optional<std::vector<std::uint8_t>> bytes;
  LARGE_INTEGER size{};
  // A folder cannot be opened this way; a device or pipe is not a disk file.
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
      static_cast<std::uint64_t>(size.QuadPart) <= limit) {
    bytes.emplace(static_cast<std::size_t>(size.QuadPart));
    std::size_t filled = 0;
    while (filled < bytes->size()) {
      DWORD got = 0;
      if (!ReadFile(file, bytes->data() + filled, static_cast<DWORD>(bytes->size() - filled), &got,
                    nullptr)) {
        // A failed read drops the bytes already read: the caller gets nullopt, never a partial
        // file.
        bytes.reset();
        break;
      }
      if (got == 0) break;  // shrunk while we read: what is there is the file
      filled += got;
    }
    if (bytes) bytes->resize(filled);
  }
  CloseHandle(file);
  return bytes;
}

std::FILE* open_file(const std::string& path, const char* mode) {
  std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  // "r" becomes "rb" and "w+" becomes "w+b". In text mode the C library would translate line ends,
  // and the bytes would differ from those in the file.
  if (wide_mode.find(L'b') == std::wstring::npos) wide_mode += L'b';
  return _wfopen(wide_from_utf8(path).c_str(), wide_mode.c_str());
}

std::FILE* open_keeping_content(const std::string& path, bool& created) {
  const std::wstring wide = wide_from_utf8(path);
  int descriptor = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
  // Settled before the second open, so it stays false when an existing file is opened.
  created = descriptor >= 0;
  if (descriptor < 0 && errno == EEXIST) {
    descriptor = _wopen(wide.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  }
  if (descriptor < 0) return nullptr;
  // On success the stream owns the descriptor and fclose closes it; only on failure must it be
  // closed here.
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) {
    const int reason = errno;
    // Closed before the removal, since Windows does not delete a file that the C library still
    // holds open.
    _close(descriptor);
    if (created) _wunlink(wide.c_str());
    errno = reason;
  }
  return file;
}

bool empty_regular_file(std::FILE* file) {
  const int descriptor = _fileno(file);
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  // A console, a pipe or a stream without a handle has no content to cut, so it counts as success.
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return true;
  // _chsize_s returns its error code; storing it in errno lets the caller find the reason there.
  const errno_t failure = _chsize_s(descriptor, 0);
  if (failure != 0) errno = failure;
  return failure == 0;
}

void remove_file(const std::string& path) {
  _wunlink(wide_from_utf8(path).c_str());
}
