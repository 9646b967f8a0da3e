#pragma once

#include <string>
#include <string_view>

namespace wavco {

// The broker the publisher connects to.
struct BrokerAddress {
  std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
  int port = 1883;
  bool tls = false;  // mqtts: TLS, the broker's certificate checked against the system's CAs
};

// Reads mqtt://HOST[:PORT] (port 1883 by default) or mqtts://HOST[:PORT] (8883), an IPv6 host in
// brackets ("mqtt://[::1]:1884"); one trailing "/" is allowed. Another scheme, a user or password
// in the address (they belong in --mqtt-user and --mqtt-password-file), a path, a query or a port
// outside 1-65535 throws UsageError with a sentence that says what is wrong.
BrokerAddress ParseBrokerUrl(std::string_view url);

// The address as the log names it: "mqtt://HOST:PORT", "mqtts://[::1]:8883".
std::string BrokerUrlText(const BrokerAddress& address);

}  // namespace wavco
