#include "mqtt/MqttService.h"

#include "cli/UsageError.h"
#include "mqtt/MosquittoConnection.h"
#include "mqtt/PasswordFile.h"
#include "mqtt/Topics.h"

namespace wavco {

void AddMqttOptions(CLI::App& command, MqttOptions& options) {
  command.add_option("--mqtt", options.url, "Publish band conditions: mqtt[s]://HOST[:PORT]")
      ->type_name("URL");
  command.add_option("--mqtt-user", options.user, "The user name at the broker")->type_name("NAME");
  command
      .add_option("--mqtt-password-file", options.passwordFile,
                  "Its password's file (only you may read it)")
      ->type_name("FILE");
  command.add_option("--mqtt-prefix", options.prefix, "Topics PREFIX/CALL/... (default: wavco)")
      ->type_name("PREFIX");
  command
      .add_option("--mqtt-discovery-prefix", options.discoveryPrefix,
                  "Discovery topics' prefix (default: homeassistant)")
      ->type_name("PREFIX");
  command
      .add_option("--mqtt-path", options.paths,
                  "Publish the path to PLACE too (repeatable)")
      ->type_name("PLACE")
      ->allow_extra_args(false);
}

BrokerAddress CheckMqttOptions(const MqttOptions& options) {
  if (options.url.empty()) {
    const MqttOptions defaults;
    if (!options.user.empty() || !options.passwordFile.empty() ||
        options.prefix != defaults.prefix || options.discoveryPrefix != defaults.discoveryPrefix ||
        !options.paths.empty()) {
      throw UsageError("the MQTT options need --mqtt URL, the broker to publish to");
    }
    return {};
  }
  const BrokerAddress address = ParseBrokerUrl(options.url);
  CheckTopicPrefix("--mqtt-prefix", options.prefix);
  CheckTopicPrefix("--mqtt-discovery-prefix", options.discoveryPrefix);
  if (!options.passwordFile.empty() && options.user.empty()) {
    throw UsageError("--mqtt-password-file needs --mqtt-user, the user the password is for");
  }
  return address;
}

std::optional<std::string> MqttPassword(const MqttOptions& options) {
  if (options.passwordFile.empty()) return std::nullopt;
  return ReadPasswordFile(options.passwordFile);
}

std::unique_ptr<BandPublisher> StartMqttPublisher(const MqttOptions& options,
                                                  const std::optional<std::string>& password,
                                                  const StationDevice& station,
                                                  BandsDocumentSource bands, PublisherLog log) {
  if (options.url.empty()) return nullptr;
  ClientSettings client;
  client.broker = CheckMqttOptions(options);
  if (!options.user.empty()) client.user = options.user;
  client.password = password;
  StationTopics topics(options.prefix, options.discoveryPrefix, station.callSign);
  client.willTopic = topics.State();
  const std::string brokerText = BrokerUrlText(client.broker);
  auto publisher = std::make_unique<BandPublisher>(
      std::make_unique<MosquittoConnection>(std::move(client)), std::move(topics), station,
      options.paths, std::move(bands), std::move(log), brokerText);
  publisher->Start();
  return publisher;
}

}  // namespace wavco
