#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/FatalError.h"
#include "platform/FileCalls.h"
#include "platform/FileNames.h"
#include "platform/FileStore.h"

namespace wavco {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw FatalError("Cannot write file " + path + ": " + std::strerror(error));
}

// An open descriptor that is written into, closed at the end of its scope.
class WrittenDescriptor {
 public:
  WrittenDescriptor(const std::string& path, int fd) : path_(path), fd_(fd) {
    if (fd_ < 0) Fail(path_, errno);
  }
  ~WrittenDescriptor() {
    if (fd_ >= 0) CurrentFileCalls().closeFile(fd_);
  }
  WrittenDescriptor(const WrittenDescriptor&) = delete;
  WrittenDescriptor& operator=(const WrittenDescriptor&) = delete;

  void Write(const char* bytes, std::size_t count) {
    std::size_t written = 0;
    while (written < count) {
      const ssize_t put = CurrentFileCalls().writeBytes(fd_, bytes + written, count - written);
      if (put < 0) {
        if (errno == EINTR) continue;
        Fail(path_, errno);
      }
      written += static_cast<std::size_t>(put);
    }
  }

  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (CurrentFileCalls().closeFile(fd) != 0) Fail(path_, errno);
  }

 private:
  const std::string& path_;
  int fd_;
};

void WriteInto(const std::string& path, int fd, std::string_view contents, ByteSource* rest) {
  WrittenDescriptor out(path, fd);
  out.Write(contents.data(), contents.size());
  if (rest != nullptr) {
    std::vector<char> buffer(65536);
    while (const std::size_t got = rest->Read(buffer.data(), buffer.size())) {
      out.Write(buffer.data(), got);
    }
  }
  out.Close();
}

}  // namespace

void WriteOutputFile(const std::string& path, std::string_view contents, ByteSource* rest) {
  const std::string target = LinkTarget(path);
  if (const std::optional<OpenDescriptor> descriptor = DescriptorNamed(target)) {
    // This process's own descriptor is written where it stands, in its own mode (appending
    // where it appends); another process's is opened as a device would be.
    const int fd = descriptor->own ? ::fcntl(descriptor->number, F_DUPFD_CLOEXEC, 0)
                                   : CurrentFileCalls().openFile(target.c_str(),
                                                                 O_WRONLY | O_NOCTTY | O_CLOEXEC);
    WriteInto(path, fd, contents, rest);
    return;
  }
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISDIR(status.st_mode)) {
    if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode)) {
      throw FatalError("Cannot write file " + path + ": not a file, a device or a pipe");
    }
    WriteInto(path, CurrentFileCalls().openFile(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC),
              contents, rest);
    return;
  }
  if (rest != nullptr) {
    ReplaceFile(path, contents, *rest);
  } else {
    ReplaceFile(path, contents);
  }
}

}  // namespace wavco
