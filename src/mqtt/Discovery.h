#pragma once

#include <string>
#include <vector>

#include "mqtt/PathConditions.h"
#include "mqtt/Topics.h"

namespace wavco {

// What Home Assistant is told about the station.
struct StationDevice {
  std::string callSign;  // as the configuration holds it
  std::string place;     // the station's place, e.g. "SAN ANTONIO, TX"
  std::string version;   // the program's version
};

// One retained message: a topic and its payload ("" clears what the broker retains there).
struct RetainedMessage {
  std::string topic;
  std::string payload;
  bool operator==(const RetainedMessage&) const = default;
};

// The discovery configurations of one path's entities, each retained at its topic: a binary
// sensor per band (on when open, its next change and the numbers as attributes) and the sensors
// MUF and LUF (MHz, for graphs), the sunspot number in use and the best band now. Each path is a
// device of its own, "N0CALL to LONDON, ENGLAND", its entities' ids and topics carry the far
// end's slug, so that another far end makes other entities; all are available while
// PREFIX/CALL/state says "online".
std::vector<RetainedMessage> PathDiscovery(const StationTopics& topics, const StationDevice& device,
                                           const PathConditions& path);

}  // namespace wavco
