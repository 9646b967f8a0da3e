/*
 * Parses the MQTT options with a CLI11 app and checks the result as a whole. AddMqttOptions ties
 * the options to an MqttOptions object, app.parse fills it, and CheckMqttOptions then gives the
 * broker address or throws a UsageError, so it has to come after parsing. The vector form of parse
 * takes its arguments last first, which is why the tests hand them over reversed.
 */
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include "cli/CommonOptionFlags.h"
#include "questions/UsageError.h"

namespace wavco {
namespace {

TEST(MqttOptions, ParsedFromTheCommandLineAndCheckedAsAWhole) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;  // nullptr: accepted
  };
  // An error is a fragment to look for in the thrown text, so a row pins the option at fault
  // without fixing the whole sentence.
  const Case cases[] = {
      {{}, nullptr},
      {{"--mqtt", "mqtt://broker"}, nullptr},
      {{"--mqtt", "mqtts://broker:8884", "--mqtt-user", "shack", "--mqtt-password-file", "pw",
        "--mqtt-prefix", "shack/wavco", "--mqtt-discovery-prefix", "ha"},
       nullptr},
      {{"--mqtt-user", "shack"}, "need --mqtt URL"},
      {{"--mqtt-prefix", "x"}, "need --mqtt URL"},
      {{"--mqtt-path", "city:TOKYO"}, "need --mqtt URL"},
      {{"--mqtt", "mqtt://broker", "--mqtt-password-file", "pw"}, "needs --mqtt-user"},
      {{"--mqtt", "mqtt://broker", "--mqtt-prefix", "a/#"}, "--mqtt-prefix a/#: the wildcards"},
      {{"--mqtt", "mqtt://broker", "--mqtt-discovery-prefix", ""}, "--mqtt-discovery-prefix"},
      {{"--mqtt", "tcp://broker"}, "--mqtt tcp://broker: not an MQTT address"},
  };
  for (const Case& c : cases) {
    // Parsing stores into options, so a fresh pair per row keeps one row's values out of the next.
    CLI::App app;
    MqttOptions options;
    AddMqttOptions(app, options);
    std::vector<std::string> reversed(c.arguments.rbegin(), c.arguments.rend());
    app.parse(reversed);
    if (c.error == nullptr) {
      EXPECT_NO_THROW(CheckMqttOptions(options)) << ::testing::PrintToString(c.arguments);
      continue;
    }
    try {
      CheckMqttOptions(options);
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.arguments);
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

TEST(MqttOptions, TheDefaultsAreTheFixedPrefixes) {
  CLI::App app;
  MqttOptions options;
  AddMqttOptions(app, options);
  // Written last first already: the app sees --mqtt, then its value.
  app.parse(std::vector<std::string>{"mqtt://broker", "--mqtt"});
  EXPECT_EQ(options.prefix, "wavco");
  EXPECT_EQ(options.discoveryPrefix, "homeassistant");
  // The address given has no port; the checked one carries 1883.
  EXPECT_EQ(BrokerUrlText(CheckMqttOptions(options)), "mqtt://broker:1883");
  EXPECT_TRUE(options.paths.empty());
}

TEST(MqttOptions, EachMqttPathIsOneFarEndInTheOrderGiven) {
  CLI::App app;
  MqttOptions options;
  AddMqttOptions(app, options);
  app.add_option("places");  // a positional after them stays the command's
  const std::vector<std::string> arguments = {
      "--mqtt", "mqtt://broker", "--mqtt-path", "city:TOKYO", "--mqtt-path", "JN18", "LONDON"};
  app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
  // LONDON is absent because --mqtt-path takes one value each time; a greedy option would swallow
  // it as a third path.
  EXPECT_EQ(options.paths, (std::vector<std::string>{"city:TOKYO", "JN18"}));
  EXPECT_NO_THROW(CheckMqttOptions(options));
}

}  // namespace
}  // namespace wavco
