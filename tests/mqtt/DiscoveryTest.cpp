#include "mqtt/Discovery.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BandsDocumentFixture.h"
#include "questions/JsonOutput.h"

namespace wavco {
namespace {

PathConditions Path(const std::string& to) {
  const std::string open(24, '#');
  return ReadPathConditions(BandsDocument("2026-06-01", "05:07", {{20, open}, {10, open}}, to));
}

std::map<std::string, Json> Configs(const StationTopics& topics, const StationDevice& device,
                                    const PathConditions& path) {
  std::map<std::string, Json> configs;
  for (const RetainedMessage& message : PathDiscovery(topics, device, path)) {
    configs[message.topic] = Json::parse(message.payload);
  }
  return configs;
}

TEST(Discovery, APathIsADeviceNamedForItsFarEndWithSensorsOfItsBandsAndNumbers) {
  const StationTopics topics("wavco", "homeassistant", "VP2E/N0CALL");
  const StationDevice device{"VP2E/N0CALL", "SAN ANTONIO, TX", "1.0.0"};
  const std::map<std::string, Json> configs = Configs(topics, device, Path("LONDON, ENGLAND"));
  const auto topic = [](const std::string& component, const std::string& entity) {
    return "homeassistant/" + component + "/wavco_VP2E_N0CALL/london-england_" + entity + "/config";
  };
  ASSERT_EQ(configs.size(), 2u + 4u);

  std::set<std::string> uniqueIds;
  for (const auto& [config_topic, config] : configs) {
    SCOPED_TRACE(config_topic);
    uniqueIds.insert(config.at("unique_id").get<std::string>());
    EXPECT_EQ(config.at("availability_topic"), "wavco/VP2E_N0CALL/state");
    EXPECT_EQ(config.at("payload_available"), "online");
    EXPECT_EQ(config.at("payload_not_available"), "offline");
    const Json& deviceJson = config.at("device");
    EXPECT_EQ(deviceJson.at("name"), "VP2E/N0CALL to LONDON, ENGLAND");
    EXPECT_EQ(deviceJson.at("identifiers"), Json::array({"wavco_VP2E_N0CALL_london-england"}));
    EXPECT_EQ(deviceJson.at("model"), "HF band conditions from SAN ANTONIO, TX to LONDON, ENGLAND");
    EXPECT_EQ(deviceJson.at("sw_version"), "1.0.0");
  }
  EXPECT_EQ(uniqueIds.size(), configs.size());

  const Json& band = configs.at(topic("binary_sensor", "20m"));
  EXPECT_EQ(band.at("name"), "20 m");
  EXPECT_EQ(band.at("unique_id"), "wavco_VP2E_N0CALL_london-england_20m");
  EXPECT_EQ(band.at("state_topic"), "wavco/VP2E_N0CALL/to/london-england/bands/20m");
  EXPECT_EQ(band.at("json_attributes_topic"), band.at("state_topic"));
  EXPECT_EQ(band.at("device_class"), "opening");
  // The template turns the band message's "open" into the sensor's payloads.
  EXPECT_EQ(band.at("value_template"), "{{ 'ON' if value_json.open else 'OFF' }}");
  EXPECT_EQ(band.at("payload_on"), "ON");
  EXPECT_EQ(band.at("payload_off"), "OFF");

  const std::string pathState = "wavco/VP2E_N0CALL/to/london-england/path";
  for (const auto& [entity, name, field] :
       {std::tuple{"muf", "MUF", "muf_mhz"}, std::tuple{"luf", "LUF", "luf_mhz"}}) {
    const Json& sensor = configs.at(topic("sensor", entity));
    EXPECT_EQ(sensor.at("name"), name);
    EXPECT_EQ(sensor.at("state_topic"), pathState);
    EXPECT_EQ(sensor.at("value_template"), std::string("{{ value_json.") + field + " }}");
    EXPECT_EQ(sensor.at("unit_of_measurement"), "MHz");
    EXPECT_EQ(sensor.at("device_class"), "frequency");
    EXPECT_EQ(sensor.at("state_class"), "measurement");
  }
  const Json& sunspots = configs.at(topic("sensor", "ssn"));
  EXPECT_EQ(sunspots.at("value_template"), "{{ value_json.sunspot_number }}");
  EXPECT_EQ(sunspots.at("state_class"), "measurement");
  EXPECT_FALSE(sunspots.contains("unit_of_measurement"));
  const Json& best = configs.at(topic("sensor", "best_band"));
  EXPECT_EQ(best.at("name"), "Best band now");
  EXPECT_EQ(best.at("value_template"), "{{ value_json.best_band or 'none' }}");
  EXPECT_EQ(best.at("device_class"), "enum");
  EXPECT_EQ(best.at("options"), Json::array({"20 m", "10 m", "none"}));
}

TEST(Discovery, AnotherFarEndMakesOtherEntities) {
  const StationTopics topics("wavco", "homeassistant", "N0CALL");
  const StationDevice device{"N0CALL", "SAN ANTONIO, TX", "1.0.0"};
  const std::vector<RetainedMessage> london =
      PathDiscovery(topics, device, Path("LONDON, ENGLAND"));
  const std::vector<RetainedMessage> tokyo = PathDiscovery(topics, device, Path("TOKYO, JAPAN"));
  ASSERT_EQ(london.size(), tokyo.size());
  std::set<std::string> topicsSeen;
  std::set<std::string> ids;
  for (const auto* list : {&london, &tokyo}) {
    for (const RetainedMessage& message : *list) {
      topicsSeen.insert(message.topic);
      const Json config = Json::parse(message.payload);
      ids.insert(config.at("unique_id").get<std::string>());
      ids.insert(config.at("state_topic").get<std::string>() + " " +
                 config.at("value_template").get<std::string>());
    }
  }
  EXPECT_EQ(topicsSeen.size(), 2 * london.size());
  EXPECT_EQ(ids.size(), 4 * london.size());
}

TEST(Discovery, NamesFromTheFilesAreMadeSafeText) {
  // A byte of the data files' code page (0x8E, "Ä") and a control byte reach the JSON as text.
  const StationTopics topics("wavco", "ha", "");
  const StationDevice device{"", "K\x8ELN\x07", "1.0.0"};
  const std::vector<RetainedMessage> configs = PathDiscovery(topics, device, Path("TOKYO"));
  const Json config = Json::parse(configs.at(0).payload);
  EXPECT_EQ(config.at("device").at("name"), "station to TOKYO");
  const std::string model = config.at("device").at("model");
  EXPECT_EQ(model.find('\x07'), std::string::npos);
  EXPECT_NE(model.find("K\xc3\x84LN"), std::string::npos) << model;
}

}  // namespace
}  // namespace wavco
