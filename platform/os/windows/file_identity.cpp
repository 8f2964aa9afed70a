// file_identity.cpp: what a file is on Windows: its volume's serial number and its index there,
// which every spelling of one file shares (another case, trailing dots and blanks, a short name,
// a hard link), as the system itself resolves them.
#include <io.h>
#include <windows.h>

#include "platform/os/os.h"
#include "platform/os/windows/wide_text.h"

namespace {

// Only a disk file has an index; a console or a pipe has none to compare.
std::optional<FileIdentity> identity_of(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &information)) {
    return std::nullopt;
  }
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> open_file_identity(std::FILE* file) {
  if (file == nullptr) return std::nullopt;
  return identity_of(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
}

// Opened for no access at all, which any file allows whoever holds it; a folder needs the
// backup flag to be opened.
std::optional<FileIdentity> path_identity(const std::string& path) {
  const HANDLE handle = CreateFileW(wide_from_utf8(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<FileIdentity> identity = identity_of(handle);
  CloseHandle(handle);
  return identity;
}

// A disk file open to write is emptied by _chsize_s. What could still stop it (another program's
// view of the file mapped into its memory) cannot be asked without emptying.
bool can_empty_and_write(std::FILE*) {
  return true;
}
