#pragma once

#include <cstddef>
#include <string_view>

#include "platform/ByteSource.h"

namespace wavco {

// Bytes in memory that claim a size of their own, as a file that grows (or shrinks) while it
// is read does.
class ClaimedSizeSource : public MemorySource {
 public:
  ClaimedSizeSource(std::string_view bytes, std::size_t claimed)
      : MemorySource(bytes), claimed_(claimed) {}
  std::size_t SizeHint() const override { return claimed_; }

 private:
  std::size_t claimed_;
};

}  // namespace wavco
