#include "mqtt/Discovery.h"

#include "questions/JsonOutput.h"
#include "questions/Output.h"

namespace wavco {

namespace {

// An entity that stays silent for five minutes (the publisher writes every minute) shows as
// unavailable, even when the process hangs and leaves "online" standing.
constexpr int ExpireAfterSeconds = 300;

Json DeviceJson(const StationTopics& topics, const StationDevice& device,
                const PathConditions& path) {
  const std::string call = device.callSign.empty() ? topics.call : DisplayName(device.callSign);
  const std::string from =
      device.place.empty() ? std::string() : " from " + DisplayName(device.place);
  return {{"identifiers", Json::array({topics.PathDeviceId(path.slug)})},
          {"name", call + " to " + path.to},
          {"manufacturer", "wavco"},
          {"model", "HF band conditions" + from + " to " + path.to},
          {"sw_version", device.version}};
}

// What every entity of the path shares: its id, availability, device and origin.
Json EntityJson(const StationTopics& topics, const StationDevice& device,
                const PathConditions& path, const std::string& name, const std::string& entity) {
  return {{"name", name},
          {"unique_id", topics.UniqueId(path.slug, entity)},
          {"availability_topic", topics.State()},
          {"payload_available", "online"},
          {"payload_not_available", "offline"},
          {"expire_after", ExpireAfterSeconds},
          {"device", DeviceJson(topics, device, path)},
          {"origin", {{"name", "wavco"}, {"sw_version", device.version}}}};
}

// A sensor of a number of the path's message.
Json NumberSensor(Json config, const StationTopics& topics, const PathConditions& path,
                  const std::string& field) {
  config["state_topic"] = topics.PathState(path.slug);
  config["value_template"] = "{{ value_json." + field + " }}";
  config["state_class"] = "measurement";
  return config;
}

}  // namespace

std::vector<RetainedMessage> PathDiscovery(const StationTopics& topics, const StationDevice& device,
                                           const PathConditions& path) {
  std::vector<RetainedMessage> configs;
  const auto add = [&](const std::string& component, const std::string& entity,
                       const Json& config) {
    configs.push_back(
        {topics.Discovery(component, path.slug + "_" + entity), CompactJsonText(config)});
  };
  Json bandOptions = Json::array();
  for (const BandCondition& band : path.bands) {
    const std::string state = topics.PathBand(path.slug, band.name);
    Json config = EntityJson(topics, device, path, BandLabel(band.metres), band.name);
    config["state_topic"] = state;
    config["value_template"] = "{{ 'ON' if value_json.open else 'OFF' }}";
    config["payload_on"] = "ON";
    config["payload_off"] = "OFF";
    config["json_attributes_topic"] = state;
    config["device_class"] = "opening";
    config["icon"] = "mdi:radio-tower";
    add("binary_sensor", band.name, config);
    bandOptions.push_back(BandLabel(band.metres));
  }
  for (const auto& [entity, name] : {std::pair{"muf", "MUF"}, std::pair{"luf", "LUF"}}) {
    Json config = NumberSensor(EntityJson(topics, device, path, name, entity), topics, path,
                               std::string(entity) + "_mhz");
    config["unit_of_measurement"] = "MHz";
    config["device_class"] = "frequency";
    config["suggested_display_precision"] = 1;
    add("sensor", entity, config);
  }
  Json sunspots = NumberSensor(EntityJson(topics, device, path, "Sunspot number", "ssn"), topics,
                               path, "sunspot_number");
  sunspots["icon"] = "mdi:white-balance-sunny";
  add("sensor", "ssn", sunspots);

  bandOptions.push_back("none");
  Json best = EntityJson(topics, device, path, "Best band now", "best_band");
  best["state_topic"] = topics.PathState(path.slug);
  best["value_template"] = "{{ value_json.best_band or 'none' }}";
  best["device_class"] = "enum";
  best["options"] = bandOptions;
  best["json_attributes_topic"] = topics.PathState(path.slug);
  best["icon"] = "mdi:radio-tower";
  add("sensor", "best_band", best);
  return configs;
}

}  // namespace wavco
