#pragma once

// Waiting on a poller's state, for the tests of the poller against the fake rig and against
// rigctld.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "rig/RigPoller.h"

namespace wavco {

// The state once `condition` holds, within `limit`; a failure naming the last state otherwise.
inline RigState WaitForState(const RigPoller& poller,
                             const std::function<bool(const RigState&)>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(3)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  RigState state = poller.Current();
  while (!condition(state) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state = poller.Current();
  }
  EXPECT_TRUE(condition(state)) << "state " << RigLinkName(state.link) << " (" << state.reason
                                << "), frequency " << state.frequencyHz.value_or(-1);
  return state;
}

inline bool ConnectedAt(const RigState& state, std::int64_t hz) {
  return state.link == RigLink::Connected && state.frequencyHz == hz;
}

}  // namespace wavco
