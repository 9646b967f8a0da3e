#pragma once

// The options of wavco serve, as typed and as checked. Plain values: the command line fills
// them, and the server (loaded when wavco serve runs) is given them checked.

#include <optional>
#include <string>

#include "rig/RigAddress.h"

namespace wavco {

// The options as typed.
struct ServeOptions {
  std::string listen = "127.0.0.1:8073";  // ADDRESS:PORT, or "none"
  std::string data;
  std::string threads;  // "" for one a core
  std::string log = "-";
  std::string rig;  // HOST[:PORT] of rigctld; "" follows no rig
};

// The options checked: the threads counted, the rig's address read. The listening address is
// checked when it is bound.
struct ServeSettings {
  std::string listen;
  std::string data;
  int threads = 1;
  std::string log;
  std::optional<RigAddress> rig;
};

// UsageError for a number of threads that is not 1 to 256, or a rig's address that is none.
ServeSettings CheckServeOptions(const ServeOptions& options);

}  // namespace wavco
