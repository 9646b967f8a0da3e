#include "questions/SharedWork.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace wavco {

namespace {

// What the threads share; a helper thread keeps it alive for as long as it runs, which may be
// past the return of ShareOutBlocks. `work` is called only for a block taken, and every block
// is taken before the return.
struct Blocks {
  std::size_t count = 0;
  std::function<void(std::size_t)> work;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
};

void TakeBlocks(Blocks& blocks) {
  for (std::size_t block = blocks.next++; block < blocks.count; block = blocks.next++) {
    blocks.work(block);
    if (++blocks.done == blocks.count) blocks.done.notify_all();
  }
}

// The texts of ShareOutInOrder, with the same lifetime rule.
struct TextBlocks {
  std::size_t count = 0;
  std::function<std::string(std::size_t)> make;
  std::atomic<std::size_t> next{0};
  std::vector<std::string> texts;
  std::vector<std::atomic<bool>> made;

  // Makes the next block not yet taken; false when none is left.
  bool MakeOne() {
    const std::size_t block = next++;
    if (block >= count) return false;
    texts[block] = make(block);
    made[block].store(true, std::memory_order_release);
    made[block].notify_all();
    return true;
  }
};

// Starts helpers 2i + 1 and 2i + 2 of `threads` for the thread numbered i (the calling thread
// is 0), each of which starts its own two before it runs `body`: starting a thread costs
// about as much as a few paths, so the starting is shared out too rather than left to the
// calling thread before it can begin. `body` holds what the helpers share.
void StartHelpers(std::size_t index, std::size_t threads, const std::function<void()>& body) {
  for (std::size_t child = 2 * index + 1; child <= 2 * index + 2 && child < threads; ++child) {
    std::thread([child, threads, body] {
      StartHelpers(child, threads, body);
      body();
    }).detach();
  }
}

std::size_t ThreadsFor(std::size_t blocks, int jobs) {
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)),
                               std::max<std::size_t>(blocks, 1));
}

}  // namespace

void ShareOutInOrder(std::size_t blocks, int jobs,
                     const std::function<std::string(std::size_t)>& make,
                     const std::function<void(const std::string&)>& consume) {
  const std::size_t threads = ThreadsFor(blocks, jobs);
  if (threads == 1) {
    for (std::size_t block = 0; block < blocks; ++block) consume(make(block));
    return;
  }
  auto shared = std::make_shared<TextBlocks>();
  shared->count = blocks;
  shared->make = make;
  shared->texts.resize(blocks);
  shared->made = std::vector<std::atomic<bool>>(blocks);
  StartHelpers(0, threads, [shared] {
    while (shared->MakeOne()) {
    }
  });
  // The calling thread writes what is ready, makes a block itself while the next to write is
  // still being made, and waits only when no block is left to take.
  for (std::size_t block = 0; block < blocks; ++block) {
    while (!shared->made[block].load(std::memory_order_acquire) && shared->MakeOne()) {
    }
    shared->made[block].wait(false, std::memory_order_acquire);
    consume(shared->texts[block]);
    std::string().swap(shared->texts[block]);
  }
}

void ShareOutBlocks(std::size_t blocks, int jobs, const std::function<void(std::size_t)>& work) {
  const std::size_t threads = ThreadsFor(blocks, jobs);
  if (threads == 1) {
    for (std::size_t block = 0; block < blocks; ++block) work(block);
    return;
  }
  auto shared = std::make_shared<Blocks>();
  shared->count = blocks;
  shared->work = work;
  StartHelpers(0, threads, [shared] { TakeBlocks(*shared); });
  TakeBlocks(*shared);
  for (std::size_t done = shared->done; done != blocks; done = shared->done) {
    shared->done.wait(done);
  }
}

}  // namespace wavco
