#include "platform/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace wavco {

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min({capacity, pieceSize_, bytes_.size()});
  if (count > 0) std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return count;
}

void SkipBytes(ByteSource& source, std::size_t count) {
  char buffer[4096];
  while (count > 0) {
    const std::size_t got = source.Read(buffer, std::min(count, sizeof buffer));
    if (got == 0) return;
    count -= got;
  }
}

bool ByteStream::Refill() {
  position_ = 0;
  filled_ = source_.Read(buffer_.data(), buffer_.size());
  ended_ = filled_ == 0;
  return !ended_;
}

}  // namespace wavco
