#pragma once

#include <string>
#include <string_view>

namespace wavco {

// One topic level made of letters, digits, "_" and "-" only (what Home Assistant allows in its
// discovery topics and ids): every other byte becomes "_", so that a call sign such as
// "VP2E/N0CALL" stays one level and no "+" or "#" ever reaches a topic. An empty text gives
// "station".
std::string TopicLevel(std::string_view text);

// A far end's name as a topic level and a part of ids: lower-case ASCII letters and digits,
// every run of other bytes one "-", none at either end, at most 40 characters ("LONDON, ENGLAND"
// gives "london-england", "35.7,139.7" gives "35-7-139-7"). The same name always gives the same
// slug, so a path keeps its topics and entities; a name without a letter or digit gives "path".
std::string PathSlug(std::string_view name);

// Checks a --mqtt-prefix or --mqtt-discovery-prefix: one or more levels separated by "/", none
// empty, without the wildcards "+" and "#", control characters or blanks. Throws UsageError
// naming the option.
void CheckTopicPrefix(std::string_view option, std::string_view prefix);

// The topics of one station's publications; the call is made one level (TopicLevel), a path is
// named by its far end's slug (PathSlug).
struct StationTopics {
  std::string prefix;           // e.g. "wavco"
  std::string discoveryPrefix;  // e.g. "homeassistant"
  std::string call;             // e.g. "N0CALL", already a topic level

  StationTopics() = default;
  StationTopics(std::string topicPrefix, std::string discovery, std::string_view callSign);

  // PREFIX/CALL/state: "online", or "offline" as the last will.
  std::string State() const;
  // PREFIX/CALL/to/SLUG/bands/BAND, the band's name "20m".
  std::string PathBand(std::string_view slug, std::string_view bandName) const;
  // PREFIX/CALL/to/SLUG/path: the path's numbers (MUF, LUF, sunspot number, best band).
  std::string PathState(std::string_view slug) const;
  // DISCOVERY/COMPONENT/wavco_CALL/OBJECT/config, e.g. OBJECT "london-england_20m".
  std::string Discovery(std::string_view component, std::string_view objectId) const;
  // DISCOVERY/+/wavco_CALL/+/config: every discovery configuration of the station, of any path
  // and of the layout of earlier versions (DISCOVERY/binary_sensor/wavco_CALL/20m/config).
  std::string DiscoveryFilter() const;
  // Whether a topic lies under PREFIX/CALL/, the station's own.
  bool IsOwnTopic(std::string_view topic) const;
  // "wavco_CALL", the discovery node; "wavco_CALL_SLUG" a path's device; "wavco_CALL_SLUG_ENTITY"
  // an entity's unique id.
  std::string NodeId() const;
  std::string PathDeviceId(std::string_view slug) const;
  std::string UniqueId(std::string_view slug, std::string_view entity) const;
};

// A band's name in topics and ids: "160m", "20m".
std::string BandName(int metres);

}  // namespace wavco
