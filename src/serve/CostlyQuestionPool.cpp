/*
 * Runs computations on worker threads and gives one result to those who ask the same key within
 * the same UTC minute. Ask joins an entry of shared_ or makes one and queues its computation; Work
 * takes the front of the queue, computes, and hands the reply to the callbacks gathered meanwhile.
 * One mutex guards the queue, the entries and the byte count, while computing and delivering
 * happen outside it.
 */
#include "serve/CostlyQuestionPool.h"

#include <ctime>

namespace wavco {

namespace {

// The answers kept for sharing, at most: a map's JSON of 1-degree cells is 6 MB.
constexpr std::size_t SharedBytesLimit = 64u << 20;

}  // namespace

std::string CurrentMinute() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M", &utc);
  return text;
}

CostlyQuestionPool::CostlyQuestionPool(int workers, int queued) : queuedLimit_(queued) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

CostlyQuestionPool::~CostlyQuestionPool() { Stop(); }

// Needs the mutex held. An unfinished entry stays whatever its minute, since Work must still find
// its waiting callbacks. Over the limit, finished entries go in key order until the rest fits: of
// two 40 MiB answers (80 against 64) the first goes and the second stays.
void CostlyQuestionPool::Prune(const std::string& minute) {
  for (auto it = shared_.begin(); it != shared_.end();) {
    if (it->second->done && (it->second->minute != minute || sharedBytes_ > SharedBytesLimit)) {
      if (it->second->reply.body) sharedBytes_ -= it->second->reply.body->size();
      it = shared_.erase(it);
    } else {
      ++it;
    }
  }
}

bool CostlyQuestionPool::Ask(const std::string& key, std::function<Reply()> compute,
                             Deliver deliver) {
  std::unique_lock lock(mutex_);
  if (stopping_) return false;
  const std::string minute = CurrentMinute();
  Prune(minute);
  const std::string sharedKey = minute + " " + key;
  if (const auto found = shared_.find(sharedKey); found != shared_.end()) {
    const std::shared_ptr<Shared> shared = found->second;
    if (!shared->done) {
      shared->waiting.push_back(std::move(deliver));
      return true;
    }
    // The copy lets the lock go before the callback runs, so that a slow callback does not hold up
    // the pool.
    const Reply reply = shared->reply;
    lock.unlock();
    deliver(reply);
    return true;
  }
  // Only questions no worker has taken yet count here; joining an entry above needs no place in
  // the queue.
  if (static_cast<int>(queue_.size()) >= queuedLimit_) return false;
  auto shared = std::make_shared<Shared>();
  shared->minute = minute;
  shared->waiting.push_back(std::move(deliver));
  shared_[sharedKey] = shared;
  queue_.emplace_back(sharedKey, std::move(compute));
  wake_.notify_one();
  return true;
}

void CostlyQuestionPool::Work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Woken with nothing queued means stopping: Stop clears the queue under this same lock.
    if (queue_.empty()) return;
    auto [key, compute] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    const Reply reply = compute();
    lock.lock();
    std::vector<Deliver> waiting;
    if (const auto found = shared_.find(key); found != shared_.end()) {
      Shared& shared = *found->second;
      shared.done = true;
      // Errors are not kept: a mended file answers at once.
      shared.reply = reply;
      // Taken in the same locked step that sets done, so a later asker finds the reply and no
      // callback is missed or called twice.
      waiting = std::move(shared.waiting);
      if (reply.status == 200 && reply.body) {
        sharedBytes_ += reply.body->size();
      } else {
        shared_.erase(found);
      }
    }
    lock.unlock();
    for (const Deliver& deliver : waiting) deliver(reply);
  }
}

void CostlyQuestionPool::Stop() {
  std::vector<Deliver> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
    for (const auto& [key, compute] : queue_) {
      if (const auto found = shared_.find(key); found != shared_.end()) {
        for (Deliver& deliver : found->second->waiting) dropped.push_back(std::move(deliver));
        shared_.erase(found);
      }
    }
    queue_.clear();
  }
  wake_.notify_all();
  const Reply stopping = [] {
    Reply reply = ErrorReply(503, "the server is stopping");
    reply.retryAfterSeconds = 5;
    return reply;
  }();
  for (const Deliver& deliver : dropped) deliver(stopping);
  // A worker busy computing still delivers its reply first, so this waits as long as that takes.
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace wavco
