#pragma once

#include "serve/ServeHooks.h"

namespace wavco {

// The band publisher as a part of wavco serve: its options on the serve subcommand, checked
// after the parse (a usage error, or a password file that cannot be used, before anything
// starts), started once the server's files are loaded (a --mqtt-path the tables do not hold is a
// usage error then), on the station of the configuration then in use and the server's own bands
// documents, and stopped with the server.
ServeExtension MqttServeExtension();

}  // namespace wavco
