#include "platform/StandardInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FatalError.h"

namespace wavco {

std::size_t DescriptorSource::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    throw FatalError("Cannot read file " + name_ + ": " + std::strerror(errno));
  }
}

}  // namespace wavco
