#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wavco {

// The rules a HOST[:PORT] text can break. ParseHostPort reports every one it finds, not only the
// first, so that each caller names the first by its own order and in its own words.
enum class HostPortFault : std::uint8_t {
  UnclosedBracket = 1 << 0,   // "[" with no "]"; nothing else is read
  NotIpv6 = 1 << 1,           // the host in brackets, or a bare IPv6 one, has a character that
                              // no IPv6 address has
  TextAfterBracket = 1 << 2,  // "]" followed by something other than ":PORT"
  NotHostName = 1 << 3,       // a host name with a character other than a letter, a digit, "-",
                              // "." or "_"
  PortMissing = 1 << 4,       // a colon with nothing after it
  PortOutOfRange = 1 << 5,    // a port that is not a whole number from 1 to 65535
  HostMissing = 1 << 6,       // nothing before the colon, or nothing in the brackets
};

// Whether a host of two colons or more without brackets is read as an IPv6 address (and then
// takes no port) or as HOST:PORT, whose port is all after the first colon.
enum class BareIpv6 { Refused, Accepted };

struct HostPort {
  std::string host;         // a name, an IPv4 address or an IPv6 address without its brackets
  std::optional<int> port;  // when one is given and it is valid
  bool bracketed = false;   // the host was given in brackets
  std::uint8_t faults = 0;  // the HostPortFault bits found

  bool Has(HostPortFault fault) const { return (faults & static_cast<std::uint8_t>(fault)) != 0; }
};

// Splits HOST, HOST:PORT, [IPV6] or [IPV6]:PORT (and a bare IPV6 when accepted) into its parts
// and checks each: the host's characters, a port from 1 to 65535.
HostPort ParseHostPort(std::string_view text, BareIpv6 bareIpv6);

}  // namespace wavco
