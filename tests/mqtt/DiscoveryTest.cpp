#include "mqtt/Discovery.h"

#include <gtest/gtest.h>

#include <set>

#include "questions/JsonOutput.h"

namespace wavco {
namespace {

TEST(Discovery, EachBandIsABinarySensorOfTheStationsDevice) {
  const StationTopics topics("wavco", "homeassistant", "VP2E/N0CALL");
  const StationDevice device{"VP2E/N0CALL", "SAN ANTONIO, TX", "1.0.0"};
  std::set<std::string> uniqueIds;
  for (int metres : {160, 20, 10}) {
    SCOPED_TRACE(metres);
    const std::string band = BandName(metres);
    const Json config = Json::parse(DiscoveryConfig(topics, device, metres));
    EXPECT_EQ(config.at("name"), std::to_string(metres) + " m");
    EXPECT_EQ(config.at("unique_id"), "wavco_VP2E_N0CALL_" + band);
    uniqueIds.insert(config.at("unique_id").get<std::string>());
    EXPECT_EQ(config.at("state_topic"), "wavco/VP2E_N0CALL/bands/" + band);
    EXPECT_EQ(config.at("json_attributes_topic"), config.at("state_topic"));
    EXPECT_EQ(config.at("availability_topic"), "wavco/VP2E_N0CALL/state");
    EXPECT_EQ(config.at("payload_available"), "online");
    EXPECT_EQ(config.at("payload_not_available"), "offline");
    EXPECT_EQ(config.at("device_class"), "opening");
    // The template turns the band message's "open" into the sensor's payloads.
    EXPECT_EQ(config.at("value_template"), "{{ 'ON' if value_json.open else 'OFF' }}");
    EXPECT_EQ(config.at("payload_on"), "ON");
    EXPECT_EQ(config.at("payload_off"), "OFF");
    const Json& deviceJson = config.at("device");
    EXPECT_EQ(deviceJson.at("name"), "VP2E/N0CALL");
    EXPECT_EQ(deviceJson.at("identifiers"), Json::array({"wavco_VP2E_N0CALL"}));
    EXPECT_EQ(deviceJson.at("sw_version"), "1.0.0");
    EXPECT_NE(deviceJson.at("model").get<std::string>().find("SAN ANTONIO, TX"), std::string::npos);
  }
  EXPECT_EQ(uniqueIds.size(), 3u);
}

TEST(Discovery, NamesFromTheFilesAreMadeSafeText) {
  // A byte of the data files' code page (0x8E, "Ä") and a control byte reach the JSON as text.
  const StationTopics topics("wavco", "ha", "");
  const StationDevice device{"", "K\x8ELN\x07", "1.0.0"};
  const Json config = Json::parse(DiscoveryConfig(topics, device, 40));
  EXPECT_EQ(config.at("device").at("name"), "station");
  const std::string model = config.at("device").at("model");
  EXPECT_EQ(model.find('\x07'), std::string::npos);
  EXPECT_NE(model.find("K\xc3\x84LN"), std::string::npos) << model;
}

}  // namespace
}  // namespace wavco
