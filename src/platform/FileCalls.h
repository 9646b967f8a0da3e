#pragma once

#include <sys/types.h>

#include <cstddef>

namespace wavco {

// The system calls through which FileStore reads and replaces files. Production uses the
// real ones; a test swaps single entries to make a step fail as a full disk or a failing
// device would, which file permissions cannot do when the tests run as root.
struct FileCalls {
  int (*openFile)(const char* path, int flags);
  ssize_t (*readBytes)(int fd, void* buffer, std::size_t count);
  int (*makeTemporary)(char* pathTemplate, int flags);
  // A new file without a name in the directory (O_TMPFILE); fails with EOPNOTSUPP, EISDIR or
  // EINVAL where the file system or the kernel cannot make one.
  int (*makeUnnamed)(const char* directory, int flags);
  // Gives the open unnamed file the name `to`.
  int (*linkFile)(int fd, const char* to);
  ssize_t (*writeBytes)(int fd, const void* bytes, std::size_t count);
  int (*syncFile)(int fd);
  int (*closeFile)(int fd);
  int (*renameFile)(const char* from, const char* to);
};

// The system's own calls.
FileCalls SystemFileCalls();

// The calls FileStore makes now; starts as SystemFileCalls().
FileCalls& CurrentFileCalls();

// Puts other calls in place for its lifetime, then the previous ones back.
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(const FileCalls& calls) : previous_(CurrentFileCalls()) {
    CurrentFileCalls() = calls;
  }
  ~ScopedFileCalls() { CurrentFileCalls() = previous_; }
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  FileCalls previous_;
};

}  // namespace wavco
