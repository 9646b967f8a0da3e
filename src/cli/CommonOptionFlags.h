#pragma once

#include "cli/Options.h"

namespace CLI {
class App;
}

namespace wavco {

// Adds --data, --from, --date, --time, --ssn, --flux, --freq and --format to a command.
void AddCommonOptions(CLI::App& command, CommonOptions& options);

}  // namespace wavco
