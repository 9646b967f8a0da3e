#include "platform/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace wavco {

FileCalls SystemFileCalls() {
  return FileCalls{
      [](const char* path, int flags) { return ::open(path, flags); },
      ::read,
      ::mkostemp,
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
