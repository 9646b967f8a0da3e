#include "mqtt/Discovery.h"

#include "questions/JsonOutput.h"
#include "questions/Output.h"

namespace wavco {

// A band that stays silent for five minutes (the publisher writes every minute) shows as
// unavailable, even when the process hangs and leaves "online" standing.
constexpr int ExpireAfterSeconds = 300;

std::string DiscoveryConfig(const StationTopics& topics, const StationDevice& device, int metres) {
  const std::string band = BandName(metres);
  const std::string state = topics.Band(band);
  const std::string name = device.callSign.empty() ? topics.call : DisplayName(device.callSign);
  Json config = {
      {"name", std::to_string(metres) + " m"},
      {"unique_id", topics.UniqueId(band)},
      {"state_topic", state},
      {"value_template", "{{ 'ON' if value_json.open else 'OFF' }}"},
      {"payload_on", "ON"},
      {"payload_off", "OFF"},
      {"json_attributes_topic", state},
      {"availability_topic", topics.State()},
      {"payload_available", "online"},
      {"payload_not_available", "offline"},
      {"device_class", "opening"},
      {"icon", "mdi:radio-tower"},
      {"expire_after", ExpireAfterSeconds},
      {"device",
       {{"identifiers", Json::array({topics.DeviceId()})},
        {"name", name},
        {"manufacturer", "wavco"},
        {"model",
         "HF band conditions" +
             (device.place.empty() ? std::string() : " from " + DisplayName(device.place))},
        {"sw_version", device.version}}},
      {"origin", {{"name", "wavco"}, {"sw_version", device.version}}},
  };
  return CompactJsonText(config);
}

}  // namespace wavco
