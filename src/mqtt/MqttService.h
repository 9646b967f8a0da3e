#pragma once

#include <memory>

#include "mqtt/MqttOptions.h"
#include "serve/ServeHooks.h"

namespace wavco {

// The band publisher as a part of wavco serve, on settings checked before anything started:
// started once the server's files are loaded (a --mqtt-path the tables do not hold is a usage
// error then), on the station of the configuration then in use and the server's own bands
// documents of its paths, and stopped with the server. Nothing without --mqtt.
std::unique_ptr<BackgroundService> MqttPublisherService(const MqttSettings& settings);

}  // namespace wavco
