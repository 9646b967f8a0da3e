#pragma once

#include <sys/socket.h>

#include <chrono>
#include <vector>

#include "rig/RigAddress.h"
#include "rig/WakeSignal.h"

namespace wavco {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// The TCP addresses of the rig's host and port, in the system's order of preference. An
// address in figures is read at once; a name is looked up on a thread of its own, so that a
// name server that does not answer costs the caller at most `timeout` (the thread finishes its
// look-up alone and is forgotten). RigFault when the name is unknown or not found in time, or
// the wake signal is raised meanwhile.
std::vector<SocketAddress> LookUpRigHost(const RigAddress& address,
                                         std::chrono::milliseconds timeout, const WakeSignal& wake);

}  // namespace wavco
