// file_seals.cpp: whether Linux holds an open file fixed. A memory file (memfd) can be sealed
// against shrinking, growing or writing; emptying or writing it then fails, whatever its name.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/os/os.h"

bool can_empty_and_write(std::FILE* file) {
  const int descriptor = ::fileno(file);
  // Only memory files take seals; every other file answers EINVAL and has none.
  const int seals = ::fcntl(descriptor, F_GET_SEALS);
  if (seals <= 0) return true;
  struct stat status {};
  const bool holds_something = ::fstat(descriptor, &status) == 0 && status.st_size > 0;
  const bool fixed = (seals & (F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_FUTURE_WRITE)) != 0 ||
                     (holds_something && (seals & F_SEAL_SHRINK) != 0);
  if (fixed) errno = EPERM;
  return !fixed;
}
