#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mqtt/BandPublisher.h"
#include "mqtt/BrokerUrl.h"

namespace wavco {

// The MQTT options of a long-running command, as typed.
struct MqttOptions {
  std::string url;  // "" runs no publisher
  std::string user;
  std::string passwordFile;
  std::string prefix = "wavco";
  std::string discoveryPrefix = "homeassistant";
  std::vector<std::string> paths;  // --mqtt-path: far ends besides the default destination
};

// Adds --mqtt, --mqtt-user, --mqtt-password-file, --mqtt-prefix, --mqtt-discovery-prefix and
// --mqtt-path (repeatable).
void AddMqttOptions(CLI::App& command, MqttOptions& options);

// Checks the options as a whole: the address, the prefixes, a password file only with a user,
// no other MQTT option without --mqtt. Throws UsageError; gives the broker's address.
BrokerAddress CheckMqttOptions(const MqttOptions& options);

// The password of --mqtt-password-file (ReadPasswordFile: FatalError when the file cannot be
// used); nothing without that option.
std::optional<std::string> MqttPassword(const MqttOptions& options);

// Makes the client and starts the publisher for the station and its paths, with the password
// read before;
// nothing when --mqtt is not given. The publisher stops when the result is destroyed, or by its
// Stop.
std::unique_ptr<BandPublisher> StartMqttPublisher(const MqttOptions& options,
                                                  const std::optional<std::string>& password,
                                                  const StationDevice& station,
                                                  BandsDocumentSource bands, PublisherLog log);

}  // namespace wavco
