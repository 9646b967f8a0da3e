#include "mqtt/RigMessages.h"

#include "questions/JsonOutput.h"
#include "questions/Output.h"

namespace wavco {

namespace {

// As the paths' entities: silent for five minutes (the message comes at least every minute),
// an entity shows as unavailable, even when the process hangs and leaves "online" standing.
constexpr int ExpireAfterSeconds = 300;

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

Json Entity(const StationTopics& topics, const StationDevice& device, const std::string& name,
            const std::string& uniqueId, const std::string& condition, Json deviceJson) {
  return {{"name", name},
          {"unique_id", uniqueId},
          {"state_topic", RigTopic(topics)},
          {"availability", Availability(topics, condition)},
          {"availability_mode", "all"},
          {"expire_after", ExpireAfterSeconds},
          {"device", std::move(deviceJson)},
          {"origin", {{"name", "wavco"}, {"sw_version", device.version}}}};
}

}  // namespace

std::string RigTopic(const StationTopics& topics) {
  return topics.prefix + "/" + topics.call + "/rig";
}

std::string RigPayload(const RigView& rig, const RigVerdicts& paths, const std::string& moment) {
  Json message = RigJson(rig);
  Json verdicts = Json::object();
  for (const auto& [slug, open] : paths) verdicts[slug] = open ? Json(*open) : Json(nullptr);
  message["paths"] = std::move(verdicts);
  message["time"] = moment;
  return CompactJsonText(message);
}

std::vector<RetainedMessage> RigDiscovery(const StationTopics& topics, const StationDevice& device,
                                          const std::vector<PathConditions>& paths) {
  const std::string call = device.callSign.empty() ? topics.call : DisplayName(device.callSign);
  const Json rigDevice = {{"identifiers", Json::array({topics.NodeId() + "_rig"})},
                          {"name", call + " rig"},
                          {"manufacturer", "wavco"},
                          {"model", "The rig's frequency through rigctld"},
                          {"sw_version", device.version}};
  Json band = Entity(topics, device, "Rig band", topics.NodeId() + "_rig_band",
                     "value_json.state == 'connected'", rigDevice);
  band["value_template"] =
      "{{ (value_json.band_m ~ ' m') if value_json.band_m else ('between bands' if "
      "value_json.in_model else 'outside the model') }}";
  band["json_attributes_topic"] = RigTopic(topics);
  band["icon"] = "mdi:radio";
  std::vector<RetainedMessage> configs = {
      {topics.Discovery("sensor", "rig_band"), CompactJsonText(band)}};

  for (const PathConditions& path : paths) {
    const std::string verdict = "value_json.paths['" + path.slug + "']";
    // The path's device, which its band sensors describe: its identifier ties the entity to it.
    Json open = Entity(
        topics, device, "Open at the rig's frequency", topics.UniqueId(path.slug, "rig_open"),
        "value_json.state == 'connected' and value_json.in_model and " + verdict + " is not none",
        {{"identifiers", Json::array({topics.PathDeviceId(path.slug)})}});
    open["value_template"] = "{{ 'ON' if " + verdict + " else 'OFF' }}";
    open["payload_on"] = "ON";
    open["payload_off"] = "OFF";
    open["device_class"] = "opening";
    open["icon"] = "mdi:radio-tower";
    configs.push_back(
        {topics.Discovery("binary_sensor", path.slug + "_rig_open"), CompactJsonText(open)});
  }
  return configs;
}

}  // namespace wavco
