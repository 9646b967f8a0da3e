#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mqtt/Discovery.h"
#include "mqtt/Topics.h"

namespace wavco {

// Keeps the broker's discovery configurations of the station to exactly those wanted, so that
// the entities of a far end no longer published (a new default destination, a --mqtt-path
// dropped, the layout of an earlier version) leave Home Assistant: an empty retained
// configuration removes its entity, and the retained state it read is cleared with it.
//
// The broker itself is the record of what was published: on every connect the publisher
// subscribes to StationTopics::DiscoveryFilter, and the broker sends every configuration it
// retains there, whoever left it and whenever. A file of our own would miss what another
// machine, an older version or a lost file left, and would go on listing what the broker lost
// in a restart; the subscription sees what Home Assistant sees. Messages that are not retained
// (our own, echoed back) tell nothing and are not given to it.
class DiscoveryLedger {
 public:
  explicit DiscoveryLedger(StationTopics topics);

  // A new connection: nothing is sent on it yet, nothing known of what the broker holds.
  void Reset();

  // The configurations wanted now. Gives what to publish: each wanted one not yet sent on this
  // connection as it stands; then, when `complete` (every path was computed), the clearing of
  // each one known on the broker and no longer wanted. While not complete nothing is cleared,
  // so that a path that fails for a minute keeps its entities.
  std::vector<RetainedMessage> Want(const std::vector<RetainedMessage>& wanted, bool complete);

  // A configuration the broker retains (sent on the subscription). Gives its clearing when it is
  // not wanted, once the wanted ones are known; before that it is kept for the first Want.
  std::vector<RetainedMessage> Retained(const std::string& topic, const std::string& payload);

 private:
  // The clearing of one configuration and of the station's own retained state it reads, unless
  // a wanted configuration reads that too.
  void Clear(const std::string& topic, const std::string& payload,
             std::vector<RetainedMessage>& out);

  StationTopics topics_;
  std::map<std::string, std::string> onBroker_;  // configurations sent or seen: topic, payload
  std::optional<std::map<std::string, std::string>> wanted_;  // none until complete
  std::set<std::string> wantedStates_;                        // the topics they read
};

}  // namespace wavco
