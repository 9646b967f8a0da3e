#include "rig/RigPoller.h"

#include <algorithm>

#include "rig/RigConnection.h"
#include "rig/RigFault.h"
#include "rig/RigReply.h"

namespace wavco {

std::chrono::milliseconds RigRetryDelay(int failures, const RigPollerTimes& times) {
  std::chrono::milliseconds delay = times.firstRetry;
  for (int doubling = 1; doubling < failures && delay < times.longestRetry; ++doubling) delay *= 2;
  return std::min(delay, times.longestRetry);
}

RigPoller::RigPoller(RigAddress address, RigPollerTimes times, Listener listener)
    : address_(std::move(address)), times_(times), listener_(std::move(listener)) {
  state_.linkSince = std::chrono::system_clock::now();
}

RigPoller::~RigPoller() { Stop(); }

void RigPoller::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void RigPoller::Stop() {
  stop_.Raise();
  if (thread_.joinable()) thread_.join();
}

RigState RigPoller::Current() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void RigPoller::Update(const std::function<void(RigState&)>& change) {
  RigState before;
  RigState now;
  {
    std::lock_guard lock(mutex_);
    before = state_;
    change(state_);
    const bool linkChanged = state_.link != before.link || state_.reason != before.reason;
    if (!linkChanged && state_.frequencyHz == before.frequencyHz) return;
    if (linkChanged) state_.linkSince = std::chrono::system_clock::now();
    ++state_.changes;
    now = state_;
  }
  if (listener_) listener_(before, now);
}

void RigPoller::Fail(const std::string& reason) {
  Update([&reason](RigState& state) {
    state.link = RigLink::Lost;
    state.reason = reason;
  });
}

// One question on an open connection: false when the connection is to be closed.
bool RigPoller::Ask(RigConnection& connection) {
  const RigReply reply = ParseFrequencyReply(connection.AskFrequency(times_.answerTimeout));
  switch (reply.kind) {
    case RigReply::Kind::Frequency:
      Update([&reply](RigState& state) {
        state.link = RigLink::Connected;
        state.reason.clear();
        state.frequencyHz = reply.frequencyHz;
        state.frequencyAt = std::chrono::system_clock::now();
      });
      return true;
    case RigReply::Kind::RigError:
      // rigctld answers, the radio behind it does not: the connection is sound, and rigctld
      // tries the radio again at the next question.
      Fail(reply.reason);
      return true;
    case RigReply::Kind::Garbage:
      Fail(reply.reason);
      return false;
  }
  return false;
}

void RigPoller::Run() {
  std::unique_ptr<RigConnection> connection;
  while (!stop_.Raised()) {
    const auto started = std::chrono::steady_clock::now();
    std::chrono::milliseconds wait = times_.interval;
    try {
      if (!connection) {
        connection = std::make_unique<RigConnection>(address_, times_.connectTimeout, stop_);
      }
      if (Ask(*connection)) {
        failures_ = 0;
        wait -= std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
      } else {
        connection.reset();
        wait = RigRetryDelay(++failures_, times_);
      }
    } catch (const RigFault& fault) {
      if (stop_.Raised()) break;
      connection.reset();
      Fail(fault.what());
      wait = RigRetryDelay(++failures_, times_);
    }
    if (stop_.WaitFor(std::max(wait, std::chrono::milliseconds(0)))) break;
  }
}

}  // namespace wavco
