#include "serve/ServedRig.h"

#include "questions/RigFrequency.h"

namespace wavco {

std::string RigLogLine(const RigAddress& address, const RigState& before, const RigState& now) {
  const std::string rig = "wavco serve: rig " + RigAddressText(address);
  if (now.link == RigLink::Connected && before.link != RigLink::Connected) {
    return rig + " connected, on " + RigMhzText(now.frequencyHz.value_or(0)) + " MHz";
  }
  if (now.link == RigLink::Lost && (before.link != RigLink::Lost || before.reason != now.reason)) {
    return rig + " lost: " + now.reason + "; trying again";
  }
  return "";
}

ServedRig::ServedRig(RigAddress address, std::function<void(const std::string&)> log,
                     RigPollerTimes times)
    : poller_(address, times, [address, log](const RigState& before, const RigState& now) {
        const std::string line = RigLogLine(address, before, now);
        if (!line.empty()) log(line);
      }) {}

}  // namespace wavco
