#include "platform/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace wavco {
namespace {

// Linking by the descriptor's entry in /proc needs no privilege; AT_EMPTY_PATH, for a system
// without /proc, needs CAP_DAC_READ_SEARCH.
int LinkUnnamed(int fd, const char* to) {
  char procPath[64];
  std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, procPath, AT_FDCWD, to, AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return -1;
  return ::linkat(fd, "", AT_FDCWD, to, AT_EMPTY_PATH);
}

}  // namespace

FileCalls SystemFileCalls() {
  return FileCalls{
      [](const char* path, int flags) { return ::open(path, flags); },
      ::read,
      ::mkostemp,
      [](const char* directory, int flags) { return ::open(directory, O_TMPFILE | flags, 0600); },
      LinkUnnamed,
      ::write,
      ::fsync,
      ::close,
      ::rename,
  };
}

FileCalls& CurrentFileCalls() {
  static FileCalls calls = SystemFileCalls();
  return calls;
}

}  // namespace wavco
