#pragma once

#include <functional>
#include <string>

#include "rig/RigPoller.h"
#include "serve/RigDocument.h"

namespace wavco {

// The rig the server follows (--rig): its poller, and each change of its link in the log.
class ServedRig {
 public:
  ServedRig(RigAddress address, std::function<void(const std::string&)> log,
            RigPollerTimes times = {});
  void Start() { poller_.Start(); }
  void Stop() { poller_.Stop(); }
  // The rig now; never waits on it.
  RigView View() const { return {poller_.Address(), poller_.Current()}; }

 private:
  RigPoller poller_;
};

// The log's line for a change of the rig's state: when it is connected, and when it is lost
// (again with each new reason); "" for a retune, which the log does not follow.
std::string RigLogLine(const RigAddress& address, const RigState& before, const RigState& now);

}  // namespace wavco
