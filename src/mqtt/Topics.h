#pragma once

#include <string>
#include <string_view>

namespace wavco {

// One topic level made of letters, digits, "_" and "-" only (what Home Assistant allows in its
// discovery topics and ids): every other byte becomes "_", so that a call sign such as
// "VP2E/N0CALL" stays one level and no "+" or "#" ever reaches a topic. An empty text gives
// "station".
std::string TopicLevel(std::string_view text);

// Checks a --mqtt-prefix or --mqtt-discovery-prefix: one or more levels separated by "/", none
// empty, without the wildcards "+" and "#", control characters or blanks. Throws UsageError
// naming the option.
void CheckTopicPrefix(std::string_view option, std::string_view prefix);

// The topics of one station's publications; the call is made one level (TopicLevel).
struct StationTopics {
  std::string prefix;           // e.g. "wavco"
  std::string discoveryPrefix;  // e.g. "homeassistant"
  std::string call;             // e.g. "N0CALL", already a topic level

  StationTopics() = default;
  StationTopics(std::string topicPrefix, std::string discovery, std::string_view callSign);

  // PREFIX/CALL/state: "online", or "offline" as the last will.
  std::string State() const;
  // PREFIX/CALL/bands/BAND, the band's name "20m".
  std::string Band(std::string_view bandName) const;
  // DISCOVERY/binary_sensor/wavco_CALL/BAND/config.
  std::string Discovery(std::string_view bandName) const;
  // "wavco_CALL", the device's identifier and the discovery node; "wavco_CALL_BAND" the
  // entity's unique id.
  std::string DeviceId() const;
  std::string UniqueId(std::string_view bandName) const;
};

// A band's name in topics and ids: "160m", "20m".
std::string BandName(int metres);

}  // namespace wavco
