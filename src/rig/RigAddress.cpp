/*
 * Converts between the typed form of a rig's address and its host and port, refusing bad text with
 * a sentence that quotes it and ends with the accepted forms. Splitting is left to ParseHostPort,
 * whose faults are then tried in a fixed order; RigAddressText puts back the brackets that a
 * stored IPv6 host lacks.
 */
#include "rig/RigAddress.h"

#include <stdexcept>
#include <utility>

#include "platform/HostPort.h"

namespace wavco {

namespace {

[[noreturn]] void Refuse(std::string_view text, std::string_view reason) {
  throw std::invalid_argument("\"" + std::string(text) + "\": " + std::string(reason) +
                              "; give HOST or HOST:PORT (rigctld's port, 4532 by default)");
}

}  // namespace

RigAddress ParseRigAddress(std::string_view text) {
  // Tested first, so that a URL gets this reason and not one about its port or characters.
  if (text.find("://") != std::string_view::npos) Refuse(text, "not a URL, a host");
  const HostPort parts = ParseHostPort(text, BareIpv6::Accepted);
  // The first fault found in this order is the one named.
  const std::pair<HostPortFault, std::string_view> reasons[] = {
      {HostPortFault::UnclosedBracket, "the IPv6 address has no closing ]"},
      {HostPortFault::NotIpv6,
       parts.bracketed ? "not an IPv6 address in brackets"
                       : "not an IPv6 address (put one with a port in brackets: [::1]:4532)"},
      {HostPortFault::TextAfterBracket, "text after the IPv6 address"},
      {HostPortFault::NotHostName, "the host name has a character it cannot have"},
      {HostPortFault::PortMissing, "the port is not a number from 1 to 65535"},
      {HostPortFault::PortOutOfRange, "the port is not a number from 1 to 65535"},
      {HostPortFault::HostMissing, "the host is missing"},
  };
  for (const auto& [fault, reason] : reasons) {
    if (parts.Has(fault)) Refuse(text, reason);
  }
  RigAddress address;
  address.host = parts.host;
  // Without a port in the text the default of 4532 stays.
  if (parts.port) address.port = *parts.port;
  return address;
}

std::string RigAddressText(const RigAddress& address) {
  // A colon marks an IPv6 host: ::1 with port 4532 gives [::1]:4532.
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace wavco
