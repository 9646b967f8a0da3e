#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mqtt/BandPublisher.h"
#include "mqtt/RigMessages.h"

namespace wavco {

// Where the rig's messages come from.
struct RigSource {
  std::function<RigView()> rig;  // the rig now
  // Whether each path the publisher follows is open at `freqText` (freq=, "14.074") at the
  // moment, by its slug. It may throw; then the verdicts are null and the reason is logged once.
  std::function<std::map<std::string, bool>(std::chrono::sys_seconds moment,
                                            const std::string& freqText)>
      openAt;
};

// The rig's part of the publisher, driven from its thread. The publisher asks at each minute for
// the discovery configurations of the minute's paths (kept on the broker with the paths' own)
// and for the message; between the minutes it asks for the message as often as it looks at the
// network, and gets one whenever the rig's state changed (a retune, the rig lost or back).
class RigPublication {
 public:
  RigPublication(StationTopics topics, StationDevice device, RigSource source, PublisherLog log);

  // The configurations for the paths published this minute, which are remembered for the
  // messages' verdicts.
  std::vector<RetainedMessage> Discovery(const std::vector<PathConditions>& paths);

  // The message at `now`: always when `force` (a new minute, a new connection), else only when
  // the rig has changed since the last one given.
  std::optional<RetainedMessage> Due(std::chrono::system_clock::time_point now, bool force);

 private:
  RigVerdicts Verdicts(const RigView& rig, std::chrono::sys_seconds minute);

  StationTopics topics_;
  StationDevice device_;
  RigSource source_;
  PublisherLog log_;
  std::vector<std::string> slugs_;  // the paths of the last minute
  std::optional<std::uint64_t> sentChanges_;
  std::string lastProblem_;
};

}  // namespace wavco
