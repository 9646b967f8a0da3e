#pragma once

// The rig's messages: PREFIX/CALL/rig (retained) with the rig's frequency, its band and, for
// each path the publisher follows, whether the path is open at that frequency; and Home
// Assistant's discovery of a sensor of the rig's band and, in each path's device, a binary
// sensor "open at the rig's frequency".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mqtt/Discovery.h"
#include "mqtt/PathConditions.h"
#include "mqtt/Topics.h"
#include "serve/RigDocument.h"

namespace wavco {

// Each path's verdict at the rig's frequency, by the path's slug: none for a path without one
// to give (the rig lost or outside the model, the files unreadable).
using RigVerdicts = std::map<std::string, std::optional<bool>>;

// PREFIX/CALL/rig.
std::string RigTopic(const StationTopics& topics);

// The message: the fields of /api/rig's document (RigJson), "paths" with each path's verdict by
// its slug (true, false or null), and "time", the moment the verdicts are for
// ("2026-12-25T14:32:00Z"); on one line.
std::string RigPayload(const RigView& rig, const RigVerdicts& paths, const std::string& moment);

// The discovery configurations of the rig's entities, each retained at its topic:
//   - DISCOVERY/sensor/wavco_CALL/rig_band/config, the rig's band ("20 m"; "between bands" for
//     a frequency of the model outside the amateur bands; "outside the model" below 2 or above
//     50 MHz), in a device of the rig's own, "N0CALL rig", unavailable while the rig is lost;
//   - DISCOVERY/binary_sensor/wavco_CALL/SLUG_rig_open/config for each path, in the path's
//     device: on when the path is open at the rig's frequency, unavailable while the rig is lost
//     or outside the model, so that such a rig never reads as closed.
// All are unavailable too when wavco is offline.
std::vector<RetainedMessage> RigDiscovery(const StationTopics& topics, const StationDevice& device,
                                          const std::vector<PathConditions>& paths);

}  // namespace wavco
