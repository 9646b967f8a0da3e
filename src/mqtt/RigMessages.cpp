#include "mqtt/RigMessages.h"

#include "questions/JsonOutput.h"
#include "questions/Output.h"

namespace wavco {

namespace {

// The rig's entities belong to the station's device, which the bands' discovery describes;
// its identifier alone ties them to it.
Json DeviceLink(const StationTopics& topics) {
  return {{"identifiers", Json::array({topics.DeviceId()})}};
}

// Available while wavco is online and the rig's message says `condition` (a Jinja test of
// value_json).
Json Availability(const StationTopics& topics, const std::string& condition) {
  return Json::array({{{"topic", topics.State()},
                       {"payload_available", "online"},
                       {"payload_not_available", "offline"}},
                      {{"topic", RigTopic(topics)},
                       {"value_template", "{{ 'online' if " + condition + " else 'offline' }}"},
                       {"payload_available", "online"},
                       {"payload_not_available", "offline"}}});
}

std::string StationName(const StationTopics& topics, const StationDevice& device) {
  return device.callSign.empty() ? topics.call : DisplayName(device.callSign);
}

}  // namespace

std::string RigTopic(const StationTopics& topics) {
  return topics.prefix + "/" + topics.call + "/rig";
}

std::string RigPayload(const RigView& rig, const std::vector<RigPathVerdict>& paths,
                       const std::string& moment) {
  Json message = RigJson(rig);
  Json verdicts = Json::object();
  for (const RigPathVerdict& path : paths) {
    verdicts[path.level] = path.open ? Json(*path.open) : Json(nullptr);
  }
  message["paths"] = std::move(verdicts);
  message["time"] = moment;
  return CompactJsonText(message);
}

std::string RigBandDiscoveryTopic(const StationTopics& topics) {
  return topics.discoveryPrefix + "/sensor/" + topics.DeviceId() + "/rig_band/config";
}

std::string RigBandDiscoveryConfig(const StationTopics& topics, const StationDevice& device) {
  const std::string state = RigTopic(topics);
  Json config = {
      {"name", StationName(topics, device) + " rig band"},
      {"unique_id", topics.UniqueId("rig_band")},
      {"state_topic", state},
      {"value_template",
       "{{ (value_json.band_m ~ ' m') if value_json.band_m else ('between bands' if "
       "value_json.in_model else 'outside the model') }}"},
      {"json_attributes_topic", state},
      {"availability", Availability(topics, "value_json.state == 'connected'")},
      {"availability_mode", "all"},
      {"icon", "mdi:radio"},
      {"device", DeviceLink(topics)},
      {"origin", {{"name", "wavco"}, {"sw_version", device.version}}},
  };
  return CompactJsonText(config);
}

std::string RigPathDiscoveryTopic(const StationTopics& topics, const RigPath& path) {
  return topics.discoveryPrefix + "/binary_sensor/" + topics.DeviceId() + "/rig_open_" +
         path.level + "/config";
}

std::string RigPathDiscoveryConfig(const StationTopics& topics, const StationDevice& device,
                                   const RigPath& path) {
  const std::string state = RigTopic(topics);
  Json config = {
      {"name", StationName(topics, device) + " open at the rig's frequency to " +
                   DisplayName(path.farName)},
      {"unique_id", topics.UniqueId("rig_open_" + path.level)},
      {"state_topic", state},
      {"value_template", "{{ 'ON' if value_json.paths['" + path.level + "'] else 'OFF' }}"},
      {"payload_on", "ON"},
      {"payload_off", "OFF"},
      {"availability", Availability(topics,
                                    "value_json.state == 'connected' and "
                                    "value_json.in_model and value_json.paths['" +
                                        path.level + "'] is not none")},
      {"availability_mode", "all"},
      {"device_class", "opening"},
      {"icon", "mdi:radio-tower"},
      {"device", DeviceLink(topics)},
      {"origin", {{"name", "wavco"}, {"sw_version", device.version}}},
  };
  return CompactJsonText(config);
}

}  // namespace wavco
