#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mqtt/BandPublisher.h"
#include "mqtt/BrokerConnection.h"
#include "mqtt/RigMessages.h"

namespace wavco {

// Where the rig's messages come from.
struct RigSource {
  std::function<RigView()> rig;  // the rig now
  std::vector<RigPath> paths;    // the paths the publisher follows
  // Whether each path (in the order of `paths`) is open at `freqText` (freq=, "14.074") at the
  // moment; it may throw, and then the verdicts are null and the reason is logged once.
  std::function<std::vector<bool>(std::chrono::sys_seconds moment, const std::string& freqText)>
      openAt;
};

// The rig's part of the publisher, driven from its thread: on each new connection the
// discovery configurations and the message; then the message again whenever the rig's state
// changes (a retune, the rig lost or back) and at every new minute, when the verdicts may
// change.
class RigPublication {
 public:
  RigPublication(StationTopics topics, StationDevice device, RigSource source, PublisherLog log);

  // What is due at `now` sent on the connection; the broker's failure, if any.
  BrokerFailure Publish(BrokerConnection& connection, std::chrono::system_clock::time_point now,
                        bool newConnection);

 private:
  std::vector<RigPathVerdict> Verdicts(const RigView& rig, std::chrono::sys_seconds minute);

  StationTopics topics_;
  StationDevice device_;
  RigSource source_;
  PublisherLog log_;
  std::optional<std::uint64_t> sentChanges_;
  std::chrono::sys_seconds sentMinute_{};
  std::string lastProblem_;
};

}  // namespace wavco
