// The rig's MQTT messages: the payload in each state, the discovery of the rig's band sensor and
// of each path's binary sensor, and when the publication gives what.

#include "mqtt/RigMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "BandsDocumentFixture.h"
#include "mqtt/RigPublication.h"
#include "questions/JsonOutput.h"

namespace wavco {
namespace {

using namespace std::chrono;

const StationTopics Topics("wavco", "homeassistant", "VP2E/N0CALL");
const StationDevice Device{"VP2E/N0CALL", "SAN ANTONIO, TX", "1.0.0"};
const system_clock::time_point Morning = sys_days{2026y / 12 / 25} + 14h + 32min + 5s;

RigView Rig(RigLink link, std::optional<std::int64_t> hz, std::uint64_t changes = 1) {
  RigView rig{{"127.0.0.1", 4532}, {}};
  rig.state.link = link;
  rig.state.reason = link == RigLink::Lost ? "rigctld closed the connection" : "";
  rig.state.linkSince = Morning - 2min;
  rig.state.frequencyHz = hz;
  rig.state.frequencyAt = Morning;
  rig.state.changes = changes;
  return rig;
}

PathConditions Path(const std::string& to) {
  return ReadPathConditions(BandsDocument("2026-12-25", "14:32", {{20, std::string(24, '#')}}, to));
}

TEST(RigMessages, CarryTheRigAndEachPathsVerdict) {
  EXPECT_EQ(RigTopic(Topics), "wavco/VP2E_N0CALL/rig");
  EXPECT_EQ(RigPayload(Rig(RigLink::Connected, 14074000),
                       {{"london-england", true}, {"tokyo", false}}, "2026-12-25T14:32:00Z"),
            R"({"rig":"127.0.0.1:4532","state":"connected","reason":null,)"
            R"("since":"2026-12-25T14:30:05Z","frequency_hz":14074000,)"
            R"("read_at":"2026-12-25T14:32:05Z","in_model":true,"frequency_mhz":14.074,)"
            R"("band_m":20,"paths":{"london-england":true,"tokyo":false},)"
            R"("time":"2026-12-25T14:32:00Z"})");
  const Json vhf = Json::parse(
      RigPayload(Rig(RigLink::Connected, 145000000), {{"london-england", std::nullopt}}, "x"));
  EXPECT_EQ(vhf["in_model"], false);
  EXPECT_TRUE(vhf["paths"]["london-england"].is_null());
}

TEST(RigMessages, DiscoverTheBandSensorAndEachPathsBinarySensorInItsDevice) {
  std::map<std::string, Json> configs;
  for (const RetainedMessage& message :
       RigDiscovery(Topics, Device, {Path("LONDON, ENGLAND"), Path("TOKYO")})) {
    configs[message.topic] = Json::parse(message.payload);
  }
  ASSERT_EQ(configs.size(), 3u);
  for (const auto& [topic, config] : configs) {
    SCOPED_TRACE(topic);
    EXPECT_EQ(config.at("state_topic"), "wavco/VP2E_N0CALL/rig");
    // Unavailable unless wavco is online and the rig's message says the entity has a state.
    EXPECT_EQ(config.at("availability_mode"), "all");
    EXPECT_EQ(config.at("availability")[0].at("topic"), "wavco/VP2E_N0CALL/state");
    EXPECT_EQ(config.at("availability")[1].at("topic"), "wavco/VP2E_N0CALL/rig");
  }
  const Json& band = configs.at("homeassistant/sensor/wavco_VP2E_N0CALL/rig_band/config");
  EXPECT_EQ(band.at("unique_id"), "wavco_VP2E_N0CALL_rig_band");
  EXPECT_EQ(band.at("device").at("name"), "VP2E/N0CALL rig");
  EXPECT_EQ(band.at("device").at("identifiers"), Json::array({"wavco_VP2E_N0CALL_rig"}));

  const Json& london =
      configs.at("homeassistant/binary_sensor/wavco_VP2E_N0CALL/london-england_rig_open/config");
  EXPECT_EQ(london.at("name"), "Open at the rig's frequency");
  EXPECT_EQ(london.at("unique_id"), "wavco_VP2E_N0CALL_london-england_rig_open");
  EXPECT_EQ(london.at("value_template"),
            "{{ 'ON' if value_json.paths['london-england'] else 'OFF' }}");
  EXPECT_EQ(london.at("device_class"), "opening");
  // The path's own device, as its band sensors name it.
  EXPECT_EQ(london.at("device"),
            Json::parse(R"({"identifiers":["wavco_VP2E_N0CALL_london-england"]})"));
  EXPECT_TRUE(
      configs.contains("homeassistant/binary_sensor/wavco_VP2E_N0CALL/tokyo_rig_open/config"));
}

TEST(RigPublication, GivesTheMessageOnEachChangeAndWhenForcedWithTheMinutesVerdicts) {
  RigView rig = Rig(RigLink::Connected, 14074000);
  std::vector<std::string> asked;
  std::vector<std::string> log;
  bool failing = false;
  RigSource source{[&] { return rig; },
                   [&](sys_seconds moment, const std::string& freq) {
                     asked.push_back(UtcSecondText(moment) + " " + freq);
                     if (failing) throw std::runtime_error("Cannot read file CTYFL200.DAT");
                     // A path the publisher does not follow this minute is left out.
                     return std::map<std::string, bool>{{"london-england", true},
                                                        {"tokyo", false},
                                                        {"gone", true}};
                   }};
  RigPublication publication(Topics, Device, source,
                             [&](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(publication.Discovery({Path("LONDON, ENGLAND"), Path("TOKYO")}).size(), 3u);
  const auto paths = [](const std::optional<RetainedMessage>& message) {
    return Json::parse(message.value().payload).at("paths");
  };

  std::optional<RetainedMessage> first = publication.Due(Morning, true);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->topic, "wavco/VP2E_N0CALL/rig");
  EXPECT_EQ(paths(first), Json::parse(R"({"london-england":true,"tokyo":false})"));
  EXPECT_EQ(Json::parse(first->payload).at("time"), "2026-12-25T14:32:00Z");
  EXPECT_EQ(asked, std::vector<std::string>{"2026-12-25T14:32:00Z 14.074"});

  EXPECT_FALSE(publication.Due(Morning + 20s, false)) << "nothing changed";
  rig = Rig(RigLink::Connected, 7125000, 2);  // a retune
  ASSERT_TRUE(publication.Due(Morning + 21s, false));
  EXPECT_EQ(asked.back(), "2026-12-25T14:32:00Z 7.125");
  EXPECT_FALSE(publication.Due(Morning + 22s, false));
  ASSERT_TRUE(publication.Due(Morning + 60s, true));  // 14:33, a new minute
  EXPECT_EQ(asked.back(), "2026-12-25T14:33:00Z 7.125");

  // Lost, and outside the model: no verdicts are asked for, and none are given.
  for (const RigView& without :
       {Rig(RigLink::Lost, 7125000, 3), Rig(RigLink::Connected, 145000000, 4)}) {
    rig = without;
    const std::size_t asks = asked.size();
    EXPECT_EQ(paths(publication.Due(Morning + 61s, false)),
              Json::parse(R"({"london-england":null,"tokyo":null})"));
    EXPECT_EQ(asked.size(), asks);
  }

  // Verdicts that cannot be computed are null, the reason logged once.
  rig = Rig(RigLink::Connected, 14074000, 5);
  failing = true;
  EXPECT_EQ(paths(publication.Due(Morning + 62s, false))["tokyo"], nullptr);
  publication.Due(Morning + 120s, true);
  failing = false;
  EXPECT_EQ(paths(publication.Due(Morning + 180s, true))["tokyo"], false);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "mqtt: the rig's paths cannot be computed: Cannot read file CTYFL200.DAT",
                     "mqtt: the rig's paths are computed again"}));
}

}  // namespace
}  // namespace wavco
