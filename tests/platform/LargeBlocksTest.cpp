#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <vector>

namespace wavco {
namespace {

// Blocks far above the library's first threshold of 128 KiB, up to about the largest kept, come
// from the heap rather than from mappings of their own. (Under a sanitizer's allocator the
// library's counts are not kept and read zero.)
TEST(LargeBlocks, ComeFromTheHeapOnceKept) {
#if defined(__GLIBC__)
  KeepLargeBlocksInHeap();
  const std::size_t mappedBefore = mallinfo2().hblks;
  std::vector<std::unique_ptr<char[]>> blocks;
  for (const std::size_t size :
       {std::size_t{256} << 10, std::size_t{4} << 20, LargestHeapBlock - (std::size_t{64} << 10)}) {
    blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    blocks.back()[size - 1] = 1;
  }
  EXPECT_EQ(mallinfo2().hblks, mappedBefore);
#else
  GTEST_SKIP() << "the heap's thresholds are the GNU C library's";
#endif
}

}  // namespace
}  // namespace wavco
