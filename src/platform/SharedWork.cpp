#include "platform/SharedWork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace wavco {

namespace {

// What the threads of ShareOutBlocks share; a helper thread keeps it alive for as long as it
// runs, which may be past the return of ShareOutBlocks. `work` is called only for a block
// taken, and every block is taken before the return; after a failure the blocks left are
// taken without their work.
struct Blocks {
  std::size_t count = 0;
  std::function<void(std::size_t)> work;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<bool> failed{false};
  std::mutex failureMutex;
  std::exception_ptr failure;
};

void TakeBlocks(Blocks& blocks) {
  for (std::size_t block = blocks.next++; block < blocks.count; block = blocks.next++) {
    if (!blocks.failed) {
      try {
        blocks.work(block);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(blocks.failureMutex);
        if (!blocks.failure) blocks.failure = std::current_exception();
        blocks.failed = true;
      }
    }
    if (++blocks.done == blocks.count) blocks.done.notify_all();
  }
}

// Helper threads kept for the life of the process. Work shared out again soon after the last
// finds them awake: a helper spins a few milliseconds for its next task before it sleeps, and
// one woken wakes two more, since starting a thread, or waking one on an idle core of a
// virtual machine, takes up to a third of a millisecond, as long as a few paths. A task is a
// body for some number of helpers, each of which runs it once; a helper that is busy (in a
// long task, or waiting on its reader) is not waited for, since more are started for the
// tickets no idle helper will take.
class HelperPool {
 public:
  // Never destroyed: at the process's end its helpers may still be waiting on it.
  static HelperPool& Instance() {
    static HelperPool* pool = new HelperPool;
    return *pool;
  }

  // body() on up to `helpers` threads of the pool, each running it once, as soon as they can.
  // The threads the system will not start are done without.
  void Run(std::size_t helpers, std::function<void()> body) {
    if (helpers == 0) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      tasks_.push_back({std::move(body), helpers});
      tickets_ += helpers;
      const std::size_t unserved = tickets_ > idle_ ? tickets_ - idle_ : 0;
      const std::size_t starts = std::min(unserved, MostThreads - threads_);
      threads_ += starts;
      idle_ += starts;
      toStart_ += starts;
    }
    StartSome();
    WakeSome();
  }

 private:
  struct Task {
    std::function<void()> body;
    std::size_t tickets = 0;
  };

  // A bound on the threads, far above any number of jobs, against a runaway of blocked tasks.
  static constexpr std::size_t MostThreads = 512;
  static constexpr auto SpinTime = std::chrono::milliseconds(5);

  // Starts up to two of the threads still to start; each new thread starts two more before it
  // serves, so that the starting is shared out too.
  void StartSome() {
    for (int i = 0; i < 2; ++i) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (toStart_ == 0) return;
        --toStart_;
      }
      bool started = true;
      try {
        std::thread([this] {
          StartSome();
          Serve();
        }).detach();
      } catch (const std::system_error&) {
        started = false;
      } catch (const std::bad_alloc&) {
        started = false;
      }
      if (!started) {
        // The system gives no more threads now: the rest are not started either.
        const std::lock_guard<std::mutex> lock(mutex_);
        threads_ -= 1 + toStart_;
        idle_ -= 1 + toStart_;
        toStart_ = 0;
        return;
      }
    }
  }

  // Wakes two sleeping helpers while tickets wait; each woken one wakes two more.
  void WakeSome() {
    if (tickets_.load() > 0) wake_.notify_one();
    if (tickets_.load() > 1) wake_.notify_one();
  }

  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
  }

  void Serve() {
    for (;;) {
      const auto until = std::chrono::steady_clock::now() + SpinTime;
      while (tickets_.load(std::memory_order_relaxed) == 0 &&
             std::chrono::steady_clock::now() < until) {
        Pause();
      }
      std::function<void()> body;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return !tasks_.empty(); });
        Task& task = tasks_.front();
        body = task.body;
        if (--task.tickets == 0) tasks_.pop_front();
        --tickets_;
        --idle_;
      }
      WakeSome();
      body();
      body = nullptr;  // lets go of what the task shares before waiting for the next
      const std::lock_guard<std::mutex> lock(mutex_);
      ++idle_;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::atomic<std::size_t> tickets_{0};  // read without the lock by the spinning helpers
  std::size_t idle_ = 0;                 // helpers started and not in a task
  std::size_t threads_ = 0;
  std::size_t toStart_ = 0;
};

std::size_t ThreadsFor(std::size_t blocks, int jobs) {
  return std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)),
                               std::max<std::size_t>(blocks, 1));
}

}  // namespace

void ShareOutBlocks(std::size_t blocks, int jobs, const std::function<void(std::size_t)>& work) {
  const std::size_t threads = ThreadsFor(blocks, jobs);
  if (threads == 1) {
    for (std::size_t block = 0; block < blocks; ++block) work(block);
    return;
  }
  auto shared = std::make_shared<Blocks>();
  shared->count = blocks;
  shared->work = work;
  HelperPool::Instance().Run(threads - 1, [shared] { TakeBlocks(*shared); });
  TakeBlocks(*shared);
  for (std::size_t done = shared->done; done != blocks; done = shared->done) {
    shared->done.wait(done);
  }
  if (shared->failure) std::rethrow_exception(shared->failure);
}

// The texts being made, with the same lifetime rule: make() is called only for a block taken
// before the owner stopped the work, and the owner waits for the helpers' blocks in hand.
struct InOrderTexts::Shared {
  struct Slot {
    std::string text;
    std::exception_ptr error;
    bool made = false;
  };

  std::size_t count = 0;
  std::size_t ahead = 1;
  std::function<std::string(std::size_t)> make;
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0;   // the first block no thread has taken
  std::size_t given = 0;  // the blocks Next has given out
  bool stopped = false;
  int helpersMaking = 0;
  std::vector<Slot> slots;  // block b in slots[b % ahead], from its taking to its giving out

  bool CanTake() const { return !stopped && next < count && next < given + ahead; }

  // Takes the next block and makes it with the lock let go; the lock is held on entry and
  // on return.
  void MakeNext(std::unique_lock<std::mutex>& lock, bool helper) {
    const std::size_t block = next++;
    if (helper) ++helpersMaking;
    lock.unlock();
    Slot slot;
    try {
      slot.text = make(block);
    } catch (...) {
      slot.error = std::current_exception();
    }
    slot.made = true;
    lock.lock();
    slots[block % ahead] = std::move(slot);
    if (helper) --helpersMaking;
    changed.notify_all();
  }

  void Help() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopped || next >= count || next < given + ahead; });
      if (!CanTake()) return;
      MakeNext(lock, true);
    }
  }
};

InOrderTexts::InOrderTexts(std::size_t blocks, int jobs, std::size_t ahead,
                           std::function<std::string(std::size_t)> make)
    : shared_(std::make_shared<Shared>()) {
  shared_->count = blocks;
  shared_->ahead = std::max<std::size_t>(ahead, 1);
  shared_->make = std::move(make);
  shared_->slots.resize(shared_->ahead);
  const std::size_t threads = ThreadsFor(blocks, jobs);
  if (threads > 1) {
    HelperPool::Instance().Run(threads - 1, [shared = shared_] { shared->Help(); });
  }
}

InOrderTexts::~InOrderTexts() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->stopped = true;
  shared_->changed.notify_all();
  shared_->changed.wait(lock, [this] { return shared_->helpersMaking == 0; });
}

bool InOrderTexts::Next(std::string& text, const std::function<void()>& whileWaiting) {
  Shared& shared = *shared_;
  if (taken_ == shared.count) return false;
  std::unique_lock<std::mutex> lock(shared.mutex);
  Shared::Slot& slot = shared.slots[taken_ % shared.ahead];
  auto reported = std::chrono::steady_clock::now();
  while (!slot.made) {
    // This block when no thread has it yet, else a later one while another thread makes it.
    if (shared.CanTake()) {
      shared.MakeNext(lock, false);
      continue;
    }
    if (!whileWaiting) {
      shared.changed.wait(lock);
      continue;
    }
    const auto due = reported + std::chrono::milliseconds(100);
    shared.changed.wait_until(lock, due);
    if (std::chrono::steady_clock::now() >= due) {
      lock.unlock();
      whileWaiting();
      lock.lock();
      reported = std::chrono::steady_clock::now();
    }
  }
  Shared::Slot got = std::move(slot);
  slot = Shared::Slot{};
  ++shared.given;
  ++taken_;
  shared.changed.notify_all();
  lock.unlock();
  if (got.error) std::rethrow_exception(got.error);
  text = std::move(got.text);
  return true;
}

void ShareOutInOrder(std::size_t blocks, int jobs,
                     const std::function<std::string(std::size_t)>& make,
                     const std::function<void(const std::string&)>& consume) {
  // Sixteen blocks a thread ahead: enough that no thread waits while the taker is held up (on a
  // busy machine, for a whole time slice), few enough that the texts made ahead stay a bounded
  // part of a long output.
  InOrderTexts texts(blocks, jobs, 16 * static_cast<std::size_t>(std::max(jobs, 1)), make);
  std::string text;
  while (texts.Next(text)) consume(text);
}

}  // namespace wavco
