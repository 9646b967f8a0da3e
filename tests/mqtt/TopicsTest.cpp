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

TEST(Topics, StationTopicsFollowTheFixedLayout) {
  const StationTopics topics("shack/wavco", "homeassistant", "VP2E/N0CALL");
  EXPECT_EQ(topics.State(), "shack/wavco/VP2E_N0CALL/state");
  EXPECT_EQ(topics.Band(BandName(20)), "shack/wavco/VP2E_N0CALL/bands/20m");
  EXPECT_EQ(topics.Discovery(BandName(160)),
            "homeassistant/binary_sensor/wavco_VP2E_N0CALL/160m/config");
  EXPECT_EQ(topics.UniqueId("10m"), "wavco_VP2E_N0CALL_10m");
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
