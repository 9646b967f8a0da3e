#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace wavco {

// Work shared among the cores. The calling thread always takes part, so that the work is done
// even where the system starts no helper thread (a limit on processes or on memory for their
// stacks): threads it will not give are done without. The helpers are not waited for before
// they begin: one that comes only after the blocks are gone takes none, so a busy machine
// makes the work no slower than one thread alone would be. The helpers are kept for the
// process's life and stay awake a few milliseconds after their work, so that work shared out
// again soon finds them ready.

// Runs work(0) to work(blocks - 1), each once, on up to `jobs` threads, the calling thread one
// of them, and returns when every block is done. The blocks are taken one at a time in order,
// so each is done by whichever thread is free. What work() throws is thrown here once the
// threads are done, the blocks not yet begun then being left undone.
void ShareOutBlocks(std::size_t blocks, int jobs, const std::function<void(std::size_t)>& work);

// The texts of blocks 0 to blocks - 1, made on up to `jobs` threads and taken in their order
// by the thread that holds this, which makes blocks too while the next one is still being
// made. The helpers make at most `ahead` blocks beyond the last one taken, so that a long
// output streams out in the memory of a few blocks, however long it is and however slowly it
// is taken. make() is called from any of the threads, once for each block.
class InOrderTexts {
 public:
  InOrderTexts(std::size_t blocks, int jobs, std::size_t ahead,
               std::function<std::string(std::size_t)> make);
  // Takes no more blocks and returns once no thread is making one, so that make() may refer
  // to what its owner holds.
  ~InOrderTexts();
  InOrderTexts(const InOrderTexts&) = delete;
  InOrderTexts& operator=(const InOrderTexts&) = delete;

  // The text of the next block, in `text`; false after the last. What make() threw for the
  // block is thrown here instead. whileWaiting, when given, is called about ten times a second
  // while the block is being made by another thread.
  bool Next(std::string& text, const std::function<void()>& whileWaiting = {});

  // The blocks taken so far.
  std::size_t Taken() const { return taken_; }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::size_t taken_ = 0;
};

// All the texts of InOrderTexts, each given to consume() on the calling thread as soon as it
// and those before it are made.
void ShareOutInOrder(std::size_t blocks, int jobs,
                     const std::function<std::string(std::size_t)>& make,
                     const std::function<void(const std::string&)>& consume);

}  // namespace wavco
