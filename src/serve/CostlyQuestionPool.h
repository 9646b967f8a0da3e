#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "serve/QueryDoor.h"

namespace wavco {

// The costly questions (maps, openings of whole tables), answered on a few threads of their
// own so that they never hold up the rest, with a bounded queue before them. Identical
// questions (the same key) within the same minute share one answer: the later ones wait for the
// first or take its reply.
class CostlyQuestionPool {
 public:
  using Deliver = std::function<void(const Reply& reply)>;

  // `workers` threads; up to `queued` questions wait for one.
  CostlyQuestionPool(int workers, int queued);
  ~CostlyQuestionPool();
  CostlyQuestionPool(const CostlyQuestionPool&) = delete;
  CostlyQuestionPool& operator=(const CostlyQuestionPool&) = delete;

  // Answers the question of `key` by `compute` on a worker, or by the shared answer of the same
  // key this minute, and calls `deliver` with the reply once (on a worker, or at once when the
  // answer is ready). False, and no call, when the queue is full.
  bool Ask(const std::string& key, std::function<Reply()> compute, Deliver deliver);

  // Stops taking questions; those still waiting get 503, those running finish.
  void Stop();

 private:
  struct Shared {
    bool done = false;
    Reply reply;
    std::vector<Deliver> waiting;
    std::string minute;
  };
  void Work();
  void Prune(const std::string& minute);

  int queuedLimit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::function<Reply()>>> queue_;
  std::map<std::string, std::shared_ptr<Shared>> shared_;
  std::size_t sharedBytes_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// The UTC minute of now, "2026-12-25T04:31": the span within which identical questions share.
std::string CurrentMinute();

}  // namespace wavco
