// The rig's MQTT messages: the payload in each state, the discovery of the band sensor and of
// the per-path binary sensors, and when the publication sends what.

#include "mqtt/RigMessages.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

TEST(RigMessages, CarryTheRigAndEachPathsVerdict) {
  EXPECT_EQ(RigTopic(Topics), "wavco/VP2E_N0CALL/rig");
  EXPECT_EQ(RigPayload(Rig(RigLink::Connected, 14074000),
                       {{"LONDON", true}, {"TOKYO__JAPAN", false}}, "2026-12-25T14:32:00Z"),
            R"({"rig":"127.0.0.1:4532","state":"connected","reason":null,)"
            R"("since":"2026-12-25T14:30:05Z","frequency_hz":14074000,)"
            R"("read_at":"2026-12-25T14:32:05Z","in_model":true,"frequency_mhz":14.074,)"
            R"("band_m":20,"paths":{"LONDON":true,"TOKYO__JAPAN":false},)"
            R"("time":"2026-12-25T14:32:00Z"})");
  const Json vhf = Json::parse(RigPayload(Rig(RigLink::Connected, 145000000),
                                          {{"LONDON", std::nullopt}}, "2026-12-25T14:32:00Z"));
  EXPECT_EQ(vhf["in_model"], false);
  EXPECT_TRUE(vhf["paths"]["LONDON"].is_null());
}

TEST(RigMessages, DiscoverTheBandSensorAndABinarySensorPerPath) {
  EXPECT_EQ(RigBandDiscoveryTopic(Topics),
            "homeassistant/sensor/wavco_VP2E_N0CALL/rig_band/config");
  const Json band = Json::parse(RigBandDiscoveryConfig(Topics, Device));
  EXPECT_EQ(band["name"], "VP2E/N0CALL rig band");
  EXPECT_EQ(band["unique_id"], "wavco_VP2E_N0CALL_rig_band");
  EXPECT_EQ(band["state_topic"], "wavco/VP2E_N0CALL/rig");
  EXPECT_EQ(band["device"], Json::parse(R"({"identifiers":["wavco_VP2E_N0CALL"]})"));
  EXPECT_EQ(band["availability_mode"], "all");
  EXPECT_EQ(band["availability"][0]["topic"], "wavco/VP2E_N0CALL/state");
  EXPECT_EQ(band["availability"][1]["topic"], "wavco/VP2E_N0CALL/rig");

  const RigPath london{"LONDON", "LONDON"};
  EXPECT_EQ(RigPathDiscoveryTopic(Topics, london),
            "homeassistant/binary_sensor/wavco_VP2E_N0CALL/rig_open_LONDON/config");
  const Json path = Json::parse(RigPathDiscoveryConfig(Topics, Device, london));
  EXPECT_EQ(path["name"], "VP2E/N0CALL open at the rig's frequency to LONDON");
  EXPECT_EQ(path["unique_id"], "wavco_VP2E_N0CALL_rig_open_LONDON");
  EXPECT_EQ(path["value_template"], "{{ 'ON' if value_json.paths['LONDON'] else 'OFF' }}");
  EXPECT_EQ(path["device_class"], "opening");
}

// A broker session that records what is published.
class Recorder : public BrokerConnection {
 public:
  BrokerFailure Connect(const std::stop_token&) override { return std::nullopt; }
  BrokerFailure Publish(const std::string& topic, const std::string& payload) override {
    published.emplace_back(topic, payload);
    return std::nullopt;
  }
  BrokerFailure Serve(std::chrono::milliseconds) override { return std::nullopt; }
  void Disconnect() override {}
  std::vector<std::pair<std::string, std::string>> published;
  std::vector<std::string> Topics() const {
    std::vector<std::string> topics;
    for (const auto& [topic, payload] : published) topics.push_back(topic);
    return topics;
  }
};

TEST(RigPublication, SendsDiscoveryOnConnectThenTheMessageOnEachChangeAndMinute) {
  RigView rig = Rig(RigLink::Connected, 14074000);
  std::vector<std::string> asked;
  std::vector<std::string> log;
  bool failing = false;
  RigSource source{[&] { return rig; },
                   {{"LONDON", "LONDON"}, {"TOKYO, JAPAN", "TOKYO__JAPAN"}},
                   [&](sys_seconds moment, const std::string& freq) {
                     asked.push_back(UtcSecondText(moment) + " " + freq);
                     if (failing) throw std::runtime_error("Cannot read file CTYFL200.DAT");
                     return std::vector<bool>{true, false};
                   }};
  RigPublication publication(Topics, Device, source,
                             [&](const std::string& line) { log.push_back(line); });
  Recorder broker;
  const std::vector<std::string> everything = {
      "homeassistant/sensor/wavco_VP2E_N0CALL/rig_band/config",
      "homeassistant/binary_sensor/wavco_VP2E_N0CALL/rig_open_LONDON/config",
      "homeassistant/binary_sensor/wavco_VP2E_N0CALL/rig_open_TOKYO__JAPAN/config",
      "wavco/VP2E_N0CALL/rig"};

  EXPECT_FALSE(publication.Publish(broker, Morning, true));
  EXPECT_EQ(broker.Topics(), everything);
  EXPECT_EQ(asked, std::vector<std::string>{"2026-12-25T14:32:00Z 14.074"});
  const Json first = Json::parse(broker.published.back().second);
  EXPECT_EQ(first["paths"], Json::parse(R"({"LONDON":true,"TOKYO__JAPAN":false})"));

  broker.published.clear();
  publication.Publish(broker, Morning + 20s, false);
  EXPECT_TRUE(broker.published.empty()) << "nothing changed within the minute";

  rig = Rig(RigLink::Connected, 7125000, 2);  // a retune
  publication.Publish(broker, Morning + 21s, false);
  EXPECT_EQ(broker.Topics(), std::vector<std::string>{"wavco/VP2E_N0CALL/rig"});
  EXPECT_EQ(asked.back(), "2026-12-25T14:32:00Z 7.125");

  broker.published.clear();
  publication.Publish(broker, Morning + 60s, false);  // 14:33: the verdicts of the new minute
  EXPECT_EQ(broker.Topics(), std::vector<std::string>{"wavco/VP2E_N0CALL/rig"});
  EXPECT_EQ(asked.back(), "2026-12-25T14:33:00Z 7.125");

  // Lost, and outside the model: no verdicts are asked for, and none are given.
  for (const RigView& without :
       {Rig(RigLink::Lost, 7125000, 3), Rig(RigLink::Connected, 145000000, 4)}) {
    rig = without;
    const std::size_t asks = asked.size();
    broker.published.clear();
    publication.Publish(broker, Morning + 61s, false);
    ASSERT_EQ(broker.published.size(), 1u);
    const Json message = Json::parse(broker.published[0].second);
    EXPECT_EQ(message["paths"], Json::parse(R"({"LONDON":null,"TOKYO__JAPAN":null})"));
    EXPECT_EQ(asked.size(), asks);
  }

  // Verdicts that cannot be computed are null, the reason logged once.
  rig = Rig(RigLink::Connected, 14074000, 5);
  failing = true;
  publication.Publish(broker, Morning + 62s, false);
  publication.Publish(broker, Morning + 120s, false);
  EXPECT_EQ(Json::parse(broker.published.back().second)["paths"]["LONDON"], nullptr);
  failing = false;
  publication.Publish(broker, Morning + 180s, false);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "mqtt: the rig's paths cannot be computed: Cannot read file CTYFL200.DAT",
                     "mqtt: the rig's paths are computed again"}));

  // A new connection sends everything again.
  broker.published.clear();
  publication.Publish(broker, Morning + 181s, true);
  EXPECT_EQ(broker.Topics(), everything);
}

}  // namespace
}  // namespace wavco
