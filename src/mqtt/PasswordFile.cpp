#include "mqtt/PasswordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FatalError.h"

namespace wavco {

namespace {

constexpr std::size_t LargestFile = 4096;

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
  throw FatalError("Cannot use the password file " + path + ": " + reason);
}

class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

std::string ReadPasswordFile(const std::string& path) {
  // O_NONBLOCK: a FIFO in the file's place must not hang the start; it is refused below.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.Descriptor() < 0) Refuse(path, std::strerror(errno));
  struct stat status {};
  if (::fstat(file.Descriptor(), &status) != 0) Refuse(path, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) Refuse(path, "not a regular file");
  if ((status.st_mode & S_IROTH) != 0) {
    Refuse(path, "other users can read it (chmod o-r " + path + ")");
  }
  if (static_cast<std::size_t>(status.st_size) > LargestFile) {
    Refuse(path, "larger than " + std::to_string(LargestFile) + " bytes");
  }
  std::string text(LargestFile + 1, '\0');
  std::size_t length = 0;
  while (length < text.size()) {
    const ssize_t count = ::read(file.Descriptor(), text.data() + length, text.size() - length);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Refuse(path, std::strerror(errno));
    if (count == 0) break;
    length += static_cast<std::size_t>(count);
  }
  if (length > LargestFile) Refuse(path, "larger than " + std::to_string(LargestFile) + " bytes");
  text.resize(length);
  std::string password = text.substr(0, text.find('\n'));
  if (password.ends_with('\r')) password.pop_back();
  if (password.empty()) Refuse(path, "its first line is empty");
  if (password.find('\0') != std::string::npos) Refuse(path, "it holds a NUL byte");
  return password;
}

}  // namespace wavco
