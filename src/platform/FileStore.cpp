#include "platform/FileStore.h"

#include <fcntl.h>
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

void ReplaceFile(const std::string& path, std::string_view contents) {
  const FileCalls& calls = CurrentFileCalls();
  std::string temporary = DirectoryOf(path) + "/.wavco-XXXXXX";
  const int fd = calls.makeTemporary(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail("Cannot write file", path, errno);
  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail("Cannot write file", path, error);
  };
  // New files get the usual permissions of a data file rather than mkstemp's 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) abandon(errno);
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
}

}  // namespace wavco
