#include "mqtt/Topics.h"

#include <gtest/gtest.h>

#include "mqtt/ReconnectSchedule.h"
#include "questions/UsageError.h"

namespace wavco {
namespace {

TEST(Topics, CallSignsBecomeOneSafeLevel) {
  const std::pair<const char*, const char*> cases[] = {
      {"N0CALL", "N0CALL"}, {"VP2E/N0CALL", "VP2E_N0CALL"}, {"W5XYZ/P", "W5XYZ_P"},
      {"A+B#C", "A_B_C"},   {"DL 1ABC", "DL_1ABC"},         {"", "station"},
      {"K1-X_2", "K1-X_2"}, {"\xc3\x84X", "__X"},
  };
  for (const auto& [call, level] : cases) EXPECT_EQ(TopicLevel(call), level) << call;
}

TEST(Topics, FarEndsBecomeStableSlugs) {
  const std::pair<const char*, const char*> cases[] = {
      {"LONDON, ENGLAND", "london-england"},
      {"35.7,139.7", "35-7-139-7"},
      {"  St. John's, NF ", "st-john-s-nf"},
      {"K\xc3\x96LN", "k-ln"},  // bytes outside ASCII are gaps
      {"JN18", "jn18"},
      {"+#/", "path"},
      {"", "path"},
      {"A VERY LONG NAME OF A PLACE THAT GOES ON AND ON",
       "a-very-long-name-of-a-place-that-goes-on"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABC D", "abcdefghijklmnopqrstuvwxyz0123456789abc"},
  };
  for (const auto& [name, slug] : cases) EXPECT_EQ(PathSlug(name), slug) << name;
}

TEST(Topics, StationTopicsFollowTheFixedLayout) {
  const StationTopics topics("shack/wavco", "homeassistant", "VP2E/N0CALL");
  EXPECT_EQ(topics.State(), "shack/wavco/VP2E_N0CALL/state");
  EXPECT_EQ(topics.PathBand("london-england", BandName(20)),
            "shack/wavco/VP2E_N0CALL/to/london-england/bands/20m");
  EXPECT_EQ(topics.PathState("tokyo"), "shack/wavco/VP2E_N0CALL/to/tokyo/path");
  EXPECT_EQ(topics.Discovery("binary_sensor", "tokyo_160m"),
            "homeassistant/binary_sensor/wavco_VP2E_N0CALL/tokyo_160m/config");
  EXPECT_EQ(topics.DiscoveryFilter(), "homeassistant/+/wavco_VP2E_N0CALL/+/config");
  EXPECT_EQ(topics.PathDeviceId("tokyo"), "wavco_VP2E_N0CALL_tokyo");
  EXPECT_EQ(topics.UniqueId("tokyo", "muf"), "wavco_VP2E_N0CALL_tokyo_muf");
  EXPECT_TRUE(topics.IsOwnTopic("shack/wavco/VP2E_N0CALL/bands/20m"));
  EXPECT_FALSE(topics.IsOwnTopic("shack/wavco/VP2E_N0CALLX/bands/20m"));
  EXPECT_FALSE(topics.IsOwnTopic("shack/wavco/VP2E_N0CALL"));
  EXPECT_FALSE(topics.IsOwnTopic("kitchen/light"));
}

TEST(Topics, PrefixesAreCheckedAsTopicLevels) {
  for (const char* good : {"wavco", "shack/wavco", "home-assistant_2"}) {
    EXPECT_NO_THROW(CheckTopicPrefix("--mqtt-prefix", good)) << good;
  }
  const std::pair<const char*, const char*> bad[] = {
      {"", "empty"},
      {"/wavco", "level is empty"},
      {"wavco/", "level is empty"},
      {"a//b", "level is empty"},
      {"wavco/#", "wildcards"},
      {"+/x", "wildcards"},
      {"my prefix", "blanks"},
      {"a\tb", "blanks"},
  };
  for (const auto& [prefix, reason] : bad) {
    try {
      CheckTopicPrefix("--mqtt-discovery-prefix", prefix);
      ADD_FAILURE() << "accepted " << prefix;
    } catch (const UsageError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(reason), std::string::npos) << message;
      EXPECT_EQ(message.rfind("--mqtt-discovery-prefix", 0), 0u) << message;
    }
  }
}

TEST(ReconnectSchedule, DoublesFromOneSecondToAMinute) {
  const int expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
  for (int failures = 0; failures < 9; ++failures) {
    EXPECT_EQ(ReconnectDelay(failures).count(), expected[failures]) << failures;
  }
  EXPECT_EQ(ReconnectDelay(1000).count(), 60);
  EXPECT_EQ(ReconnectDelay(-1).count(), 1);
}

}  // namespace
}  // namespace wavco
