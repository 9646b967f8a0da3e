#include "mqtt/MqttOptions.h"

#include "mqtt/PasswordFile.h"
#include "mqtt/Topics.h"
#include "questions/UsageError.h"

namespace wavco {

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

MqttSettings CheckMqttSettings(const MqttOptions& options) {
  CheckMqttOptions(options);
  // Read now, so that a file that cannot be used stops the command before it serves.
  return {options, MqttPassword(options)};
}

}  // namespace wavco
