#include "mqtt/BrokerUrl.h"

#include <utility>

#include "platform/HostPort.h"
#include "questions/UsageError.h"

namespace wavco {

namespace {

constexpr std::string_view PlainScheme = "mqtt://";
constexpr std::string_view TlsScheme = "mqtts://";

[[noreturn]] void Refuse(std::string_view url, std::string_view reason) {
  throw UsageError("--mqtt " + std::string(url) + ": " + std::string(reason) +
                   "; give mqtt://HOST[:PORT] or mqtts://HOST[:PORT]");
}

}  // namespace

BrokerAddress ParseBrokerUrl(std::string_view url) {
  BrokerAddress address;
  std::string_view rest;
  if (url.starts_with(PlainScheme)) {
    rest = url.substr(PlainScheme.size());
  } else if (url.starts_with(TlsScheme)) {
    address.tls = true;
    address.port = 8883;
    rest = url.substr(TlsScheme.size());
  } else {
    Refuse(url, "not an MQTT address");
  }
  if (rest.ends_with('/')) rest.remove_suffix(1);
  if (rest.find('@') != std::string_view::npos) {
    Refuse(url,
           "a user or password does not go in the address (use --mqtt-user and "
           "--mqtt-password-file)");
  }
  if (rest.find_first_of("/?#") != std::string_view::npos) Refuse(url, "the address has a path");

  const HostPort parts = ParseHostPort(rest, BareIpv6::Refused);
  // The first fault found in this order is the one named.
  const std::pair<HostPortFault, std::string_view> reasons[] = {
      {HostPortFault::UnclosedBracket, "the IPv6 address has no closing ]"},
      {HostPortFault::NotIpv6, "not an IPv6 address in brackets"},
      {HostPortFault::TextAfterBracket, "text after the IPv6 address"},
      {HostPortFault::PortMissing, "the port is missing after the colon"},
      {HostPortFault::NotHostName, "the host name has a character it cannot have"},
      {HostPortFault::HostMissing, "the host is missing"},
      {HostPortFault::PortOutOfRange, "the port is not a number from 1 to 65535"},
  };
  for (const auto& [fault, reason] : reasons) {
    if (parts.Has(fault)) Refuse(url, reason);
  }
  address.host = parts.host;
  if (parts.port) address.port = *parts.port;
  return address;
}

std::string BrokerUrlText(const BrokerAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return std::string(address.tls ? TlsScheme : PlainScheme) + (ipv6 ? "[" : "") + address.host +
         (ipv6 ? "]" : "") + ":" + std::to_string(address.port);
}

}  // namespace wavco
