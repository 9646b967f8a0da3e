#pragma once

#include <string>
#include <string_view>

#include "mqtt/Topics.h"

namespace wavco {

// What Home Assistant is told about the station's device.
struct StationDevice {
  std::string callSign;  // as the configuration holds it: the device's name
  std::string place;     // the station's place, e.g. "SAN ANTONIO, TX"
  std::string version;   // the program's version
};

// The discovery configuration of one band's binary sensor (retained at topics.Discovery(band)):
// on when the band is open, its state and attributes read from the band's topic, available
// while PREFIX/CALL/state says "online", one device per station with the band sensors in it.
std::string DiscoveryConfig(const StationTopics& topics, const StationDevice& device, int metres);

}  // namespace wavco
