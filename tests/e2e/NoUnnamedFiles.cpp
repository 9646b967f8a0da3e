// Preloaded (LD_PRELOAD) into a program under test to give it a file system that cannot make
// unnamed files: every open with O_TMPFILE fails with EOPNOTSUPP, as on such a file system;
// every other open goes through unchanged.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using OpenCall = int (*)(const char*, int, ...);

bool MakesUnnamedFile(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

int Forward(const char* symbol, const char* path, int flags, mode_t mode) {
  if (MakesUnnamedFile(flags)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const auto next = reinterpret_cast<OpenCall>(::dlsym(RTLD_NEXT, symbol));
  return next(path, flags, mode);
}

mode_t ModeArgument(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 || MakesUnnamedFile(flags) ? va_arg(arguments, mode_t) : 0;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return Forward("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return Forward("open64", path, flags, mode);
}
