#include "platform/FileStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FatalError.h"
#include "platform/FileCalls.h"

namespace wavco {
namespace {

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw FatalError(what + " " + path + ": " + Reason(error));
}

// The directory part of a path, so the temporary file lands on the same file system.
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Holds back the signals that end the program while a file is being replaced, so that their
// handler never leaves a temporary file behind: the signal arrives when the replacement is
// complete or abandoned, and the file is then the old one or the whole new one.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The permissions the new file gets: those of the file it replaces, or the usual ones of a
// new data file rather than mkstemp's 0600.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the rename itself durable. The file is already in place when this runs, so a failure
// here changes nothing the program could report or mend.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  const FileCalls& calls = CurrentFileCalls();
  const int fd = calls.openFile(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open file", path, errno);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = calls.readBytes(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      Fail("Cannot read file", path, error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::string ReadRegularFileBytes(const std::string& path, std::size_t maximumBytes) {
  const FileCalls& calls = CurrentFileCalls();
  // Non-blocking, so that opening a FIFO without a writer does not wait for one.
  const int fd = calls.openFile(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open file", path, errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw FatalError("Cannot read file " + path + ": not a regular file");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = calls.readBytes(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      Fail("Cannot read file", path, error);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maximumBytes) {
      ::close(fd);
      throw FatalError("Cannot read file " + path + ": larger than " +
                       std::to_string(maximumBytes) + " bytes");
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

void ReplaceFile(const std::string& path, std::string_view contents) {
  const FileCalls& calls = CurrentFileCalls();
  const EndingSignalsHeld held;
  const std::string directory = DirectoryOf(path);
  std::string temporary = directory + "/.wavco-XXXXXX";
  const int fd = calls.makeTemporary(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail("Cannot write file", path, errno);
  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail("Cannot write file", path, error);
  };
  if (::fchmod(fd, ModeFor(path)) != 0) abandon(errno);
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t put = calls.writeBytes(fd, contents.data() + written, contents.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    written += static_cast<std::size_t>(put);
  }
  if (calls.syncFile(fd) != 0) abandon(errno);
  if (calls.closeFile(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("Cannot write file", path, error);
  }
  if (calls.renameFile(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("Cannot write file", path, error);
  }
  SyncDirectory(directory);
}

}  // namespace wavco
