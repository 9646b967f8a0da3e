#pragma once

// The MQTT options of wavco serve, as typed and as checked. Plain values: the command line fills
// them, and the publisher (loaded with the server) is given them checked.

#include <optional>
#include <string>
#include <vector>

#include "mqtt/BrokerUrl.h"

namespace wavco {

// The MQTT options as typed.
struct MqttOptions {
  std::string url;  // "" runs no publisher
  std::string user;
  std::string passwordFile;
  std::string prefix = "wavco";
  std::string discoveryPrefix = "homeassistant";
  std::vector<std::string> paths;  // --mqtt-path: far ends besides the default destination
};

// Checks the options as a whole: the address, the prefixes, a password file only with a user,
// no other MQTT option (--mqtt-path neither) without --mqtt. Throws UsageError; gives the broker's
// address.
BrokerAddress CheckMqttOptions(const MqttOptions& options);

// The password of --mqtt-password-file (ReadPasswordFile: FatalError when the file cannot be
// used); nothing without that option.
std::optional<std::string> MqttPassword(const MqttOptions& options);

// The options checked, with the password read, before anything starts.
struct MqttSettings {
  MqttOptions options;
  std::optional<std::string> password;
};

// CheckMqttOptions, then MqttPassword.
MqttSettings CheckMqttSettings(const MqttOptions& options);

}  // namespace wavco
