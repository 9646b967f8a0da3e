#pragma once

#include <cstddef>

namespace wavco {

// The heap keeps large blocks, up to LargestHeapBlock, as it keeps small ones, instead of
// giving each its own mapping that free() hands back to the system, and it keeps up to
// twice that free at its end. Handing a mapping back stops every core the process runs on
// to forget it (a shootdown of its address translations), which on a virtual machine costs
// tens of microseconds a core, and the threads of shared work free many such blocks: a long
// station list freed hundreds, taking milliseconds with every core waiting. The C library
// raises both thresholds to these values itself after a first large block is freed; this
// starts there. Call before the threads start.
inline constexpr std::size_t LargestHeapBlock = std::size_t{32} << 20;
void KeepLargeBlocksInHeap();

}  // namespace wavco
