#include "mqtt/DiscoveryLedger.h"

#include <gtest/gtest.h>

namespace wavco {
namespace {

const StationTopics Topics("wavco", "ha", "N0CALL");

// A configuration as the publisher makes them: its state and attributes on one topic.
RetainedMessage Config(const std::string& object, const std::string& state,
                       const std::string& version = "1") {
  return {"ha/binary_sensor/wavco_N0CALL/" + object + "/config",
          R"({"state_topic":")" + state + R"(","json_attributes_topic":")" + state + R"(","v":")" +
              version + R"("})"};
}

RetainedMessage Clearing(const std::string& topic) { return {topic, ""}; }

TEST(DiscoveryLedger, SendsEachWantedConfigurationOnceAsItStands) {
  DiscoveryLedger ledger(Topics);
  const RetainedMessage london = Config("london_20m", "wavco/N0CALL/to/london/bands/20m");
  const RetainedMessage tokyo = Config("tokyo_20m", "wavco/N0CALL/to/tokyo/bands/20m");
  EXPECT_EQ(ledger.Want({london, tokyo}, true), (std::vector<RetainedMessage>{london, tokyo}));
  EXPECT_TRUE(ledger.Want({london, tokyo}, true).empty());
  // A configuration that changes (the station's place, say) is sent again.
  const RetainedMessage changed = Config("tokyo_20m", "wavco/N0CALL/to/tokyo/bands/20m", "2");
  EXPECT_EQ(ledger.Want({london, changed}, true), (std::vector<RetainedMessage>{changed}));
  // A new connection sends everything again: the broker may have lost it.
  ledger.Reset();
  EXPECT_EQ(ledger.Want({london, changed}, true), (std::vector<RetainedMessage>{london, changed}));
}

TEST(DiscoveryLedger, AFarEndNoLongerWantedIsClearedWithItsStateButNotAWantedOnesState) {
  DiscoveryLedger ledger(Topics);
  const std::string londonPath = "wavco/N0CALL/to/london/path";
  const RetainedMessage londonMuf = Config("london_muf", londonPath);
  const RetainedMessage londonLuf = Config("london_luf", londonPath);
  const RetainedMessage tokyo = Config("tokyo_muf", "wavco/N0CALL/to/tokyo/path");
  ledger.Want({londonMuf, londonLuf, tokyo}, true);
  // The default destination becomes Tokyo: London's entities go, its path message once.
  EXPECT_EQ(ledger.Want({tokyo}, true),
            (std::vector<RetainedMessage>{Clearing(londonLuf.topic), Clearing(londonPath),
                                          Clearing(londonMuf.topic)}));
  EXPECT_TRUE(ledger.Want({tokyo}, true).empty());
  // Back to London: sent again.
  EXPECT_EQ(ledger.Want({londonMuf, tokyo}, true), (std::vector<RetainedMessage>{londonMuf}));
}

TEST(DiscoveryLedger, TheBrokersRetainedConfigurationsAreClearedOnceTheWantedAreKnown) {
  DiscoveryLedger ledger(Topics);
  // What an earlier version left, and one whose state is not the station's own.
  const RetainedMessage old = Config("20m", "wavco/N0CALL/bands/20m");
  const RetainedMessage foreign = Config("x", "kitchen/light");
  const RetainedMessage wanted = Config("london_20m", "wavco/N0CALL/to/london/bands/20m");

  // Seen before the first minute was computed: kept until then.
  EXPECT_TRUE(ledger.Retained(old.topic, old.payload).empty());
  EXPECT_EQ(ledger.Want({wanted}, true),
            (std::vector<RetainedMessage>{wanted, Clearing(old.topic),
                                          Clearing("wavco/N0CALL/bands/20m")}));
  // Seen after: cleared at once; the wanted one's older copy and empty payloads are left alone.
  EXPECT_EQ(ledger.Retained(foreign.topic, foreign.payload),
            (std::vector<RetainedMessage>{Clearing(foreign.topic)}));
  EXPECT_TRUE(ledger.Retained(wanted.topic, Config("london_20m", "x", "0").payload).empty());
  EXPECT_TRUE(ledger.Retained(old.topic, "").empty());
  // A payload that is not JSON: the configuration alone.
  EXPECT_EQ(ledger.Retained("ha/sensor/wavco_N0CALL/junk/config", "{not json"),
            (std::vector<RetainedMessage>{Clearing("ha/sensor/wavco_N0CALL/junk/config")}));
}

TEST(DiscoveryLedger, NothingIsClearedWhileAPathCannotBeComputed) {
  DiscoveryLedger ledger(Topics);
  const RetainedMessage london = Config("london_20m", "wavco/N0CALL/to/london/bands/20m");
  const RetainedMessage tokyo = Config("tokyo_20m", "wavco/N0CALL/to/tokyo/bands/20m");
  ledger.Want({london, tokyo}, true);
  ledger.Reset();
  EXPECT_TRUE(ledger.Retained(tokyo.topic, tokyo.payload).empty());
  // Tokyo fails this minute: London is sent, Tokyo's entities stay, also as the broker sends them.
  EXPECT_EQ(ledger.Want({london}, false), (std::vector<RetainedMessage>{london}));
  EXPECT_TRUE(ledger.Retained(tokyo.topic, tokyo.payload).empty());
  // Every path computed again, without Tokyo: now it goes.
  EXPECT_EQ(ledger.Want({london}, true),
            (std::vector<RetainedMessage>{Clearing(tokyo.topic),
                                          Clearing("wavco/N0CALL/to/tokyo/bands/20m")}));
}

}  // namespace
}  // namespace wavco
