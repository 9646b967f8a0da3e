#pragma once

#include "cli/Commands.h"

namespace wavco {

// wavco serve through the server module (ServeModule.h), loaded from its place beside the
// program: the exit status, or the module's failure thrown as it was raised there (UsageError,
// FatalError, std::bad_alloc). FatalError naming the package when the module cannot be loaded.
int RunServeModule(const ServeSettings& serve, const MqttSettings& mqtt,
                   const CommandStreams& streams);

}  // namespace wavco
