#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace wavco {

// Runs work(0) to work(blocks - 1), each once, on up to `jobs` threads, the calling thread one
// of them, and returns when every block is done. The blocks are taken one at a time in order,
// so each is done by whichever thread is free. The helper threads are not waited for: one that
// the system starts only after the blocks are gone takes none and ends, so a busy machine makes
// the work no slower than one thread alone would be.
void ShareOutBlocks(std::size_t blocks, int jobs, const std::function<void(std::size_t)>& work);

// The same for blocks that each make a text: consume() is called on the calling thread with the
// texts in the order of their blocks, each as soon as it and those before it are made, so that
// a long output streams out while the rest is being made.
void ShareOutInOrder(std::size_t blocks, int jobs,
                     const std::function<std::string(std::size_t)>& make,
                     const std::function<void(const std::string&)>& consume);

}  // namespace wavco
