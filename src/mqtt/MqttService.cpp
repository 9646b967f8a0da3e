#include "mqtt/MqttService.h"

#include "cli/UsageError.h"
#include "mqtt/MosquittoConnection.h"
#include "mqtt/PasswordFile.h"
#include "mqtt/Topics.h"

namespace wavco {

void AddMqttOptions(CLI::App& command, MqttOptions& options) {
  command
      .add_option("--mqtt", options.url,
                  "Publish the band conditions to this MQTT broker: mqtt://HOST[:PORT] or "
                  "mqtts://HOST[:PORT] (TLS, checked against the system's CAs)")
      ->type_name("URL");
  command.add_option("--mqtt-user", options.user, "The user name at the broker")->type_name("NAME");
  command
      .add_option("--mqtt-password-file", options.passwordFile,
                  "A file whose first line is the broker password (not readable by others)")
      ->type_name("FILE");
  command
      .add_option("--mqtt-prefix", options.prefix,
                  "The topics' prefix: PREFIX/CALL/state, PREFIX/CALL/bands/BAND")
      ->type_name("PREFIX")
      ->capture_default_str();
  command
      .add_option("--mqtt-discovery-prefix", options.discoveryPrefix,
                  "Home Assistant's discovery prefix")
      ->type_name("PREFIX")
      ->capture_default_str();
}

BrokerAddress CheckMqttOptions(const MqttOptions& options) {
  if (options.url.empty()) {
    const MqttOptions defaults;
    if (!options.user.empty() || !options.passwordFile.empty() ||
        options.prefix != defaults.prefix || options.discoveryPrefix != defaults.discoveryPrefix) {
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
      std::move(bands), std::move(log), brokerText);
  publisher->Start();
  return publisher;
}

}  // namespace wavco
