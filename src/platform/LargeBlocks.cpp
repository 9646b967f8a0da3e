#include "platform/LargeBlocks.h"

#include <malloc.h>

namespace wavco {

void KeepLargeBlocksInHeap() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargestHeapBlock));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * LargestHeapBlock));
#endif
}

}  // namespace wavco
