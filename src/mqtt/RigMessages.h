#pragma once

// The rig's messages: PREFIX/CALL/rig (retained) with the rig's frequency, its band and, for
// each path the publisher follows, whether the path is open at that frequency; and Home
// Assistant's discovery of a sensor of the rig's band and of a binary sensor per path ("open
// at the rig's frequency").

#include <optional>
#include <string>
#include <vector>

#include "mqtt/Discovery.h"
#include "mqtt/Topics.h"
#include "serve/RigDocument.h"

namespace wavco {

// A path of the publisher as the rig's messages name it.
struct RigPath {
  std::string farName;  // the far end's name, "LONDON"
  std::string level;    // TopicLevel of it, the key of the path in the message and its ids
};

// A path's verdict at the rig's frequency: none when there is none to give (the rig lost or
// outside the model, the files unreadable).
struct RigPathVerdict {
  std::string level;
  std::optional<bool> open;
};

// PREFIX/CALL/rig.
std::string RigTopic(const StationTopics& topics);

// The message: the fields of /api/rig's document (RigJson), "paths" with each path's verdict by
// its level (true, false or null), and "time", the moment the verdicts are for
// ("2026-12-25T14:32:00Z"); on one line.
std::string RigPayload(const RigView& rig, const std::vector<RigPathVerdict>& paths,
                       const std::string& moment);

// The sensor of the rig's band: "20 m"; "between bands" for a frequency of the model outside
// the amateur bands; "outside the model" below 2 or above 50 MHz (a VHF rig). Unavailable while
// the rig is lost and when wavco is offline. DISCOVERY/sensor/wavco_CALL/rig_band/config.
std::string RigBandDiscoveryTopic(const StationTopics& topics);
std::string RigBandDiscoveryConfig(const StationTopics& topics, const StationDevice& device);

// The binary sensor of one path, on when the path is open at the rig's frequency; unavailable
// while the rig is lost or outside the model, so that such a rig never reads as closed.
// DISCOVERY/binary_sensor/wavco_CALL/rig_open_LEVEL/config.
std::string RigPathDiscoveryTopic(const StationTopics& topics, const RigPath& path);
std::string RigPathDiscoveryConfig(const StationTopics& topics, const StationDevice& device,
                                   const RigPath& path);

}  // namespace wavco
