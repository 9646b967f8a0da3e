#pragma once

#include <string>
#include <string_view>

namespace wavco {

// Where rigctld listens: a host name or address and a TCP port.
struct RigAddress {
  std::string host;  // a name, an IPv4 address or an IPv6 address (without brackets)
  int port = 4532;   // rigctld's own default
};

// Reads HOST, HOST:PORT, [IPV6] or [IPV6]:PORT (a bare IPv6 address, with its colons, takes the
// default port). Throws std::invalid_argument with a sentence that names what is wrong, for the
// command line to put after the option's name.
RigAddress ParseRigAddress(std::string_view text);

// The address as HOST:PORT, [IPV6]:PORT for an IPv6 address: how the log and the documents name
// the rig.
std::string RigAddressText(const RigAddress& address);

}  // namespace wavco
