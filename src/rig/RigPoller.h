#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "rig/RigAddress.h"
#include "rig/RigState.h"
#include "rig/WakeSignal.h"

namespace wavco {

struct RigPollerTimes {
  std::chrono::milliseconds interval{1000};        // from one question to the next
  std::chrono::milliseconds connectTimeout{2000};  // the look-up and the connection
  std::chrono::milliseconds answerTimeout{2000};   // from a question to its whole answer
  std::chrono::milliseconds firstRetry{1000};      // after the first failure in a row
  std::chrono::milliseconds longestRetry{16000};   // the retries' ceiling
};

// How long the poller waits before it tries again after `failures` failures in a row (1 and
// up): the first retry, doubled on each further failure up to the longest, so that a rig that
// is back is found within the longest retry and one that stays away costs one try each.
std::chrono::milliseconds RigRetryDelay(int failures, const RigPollerTimes& times);

// Asks rigctld for the rig's frequency once an interval, on a thread of its own, and keeps the
// state for any thread to read; a lost rigctld is tried again with RigRetryDelay's waits, a
// connection that answers wrongly or late is closed and made again. No call of its readers
// ever waits on the rig.
class RigPoller {
 public:
  // Called on the poller's thread after every change of the state (link, reason or
  // frequency), with the state before and after; it must not call Stop.
  using Listener = std::function<void(const RigState& before, const RigState& now)>;

  RigPoller(RigAddress address, RigPollerTimes times = {}, Listener listener = {});
  ~RigPoller();  // stops
  RigPoller(const RigPoller&) = delete;
  RigPoller& operator=(const RigPoller&) = delete;

  void Start();
  // Ends the thread at once, whatever it waits for; the state stays readable.
  void Stop();

  RigState Current() const;
  const RigAddress& Address() const { return address_; }

 private:
  void Run();
  bool Ask(class RigConnection& connection);
  void Fail(const std::string& reason);
  void Update(const std::function<void(RigState&)>& change);

  const RigAddress address_;
  const RigPollerTimes times_;
  const Listener listener_;
  WakeSignal stop_;
  mutable std::mutex mutex_;
  RigState state_;
  int failures_ = 0;
  std::thread thread_;
};

}  // namespace wavco
