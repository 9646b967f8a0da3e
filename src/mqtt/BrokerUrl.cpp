#include "mqtt/BrokerUrl.h"

#include <charconv>

#include "questions/UsageError.h"

namespace wavco {

namespace {

constexpr std::string_view PlainScheme = "mqtt://";
constexpr std::string_view TlsScheme = "mqtts://";

[[noreturn]] void Refuse(std::string_view url, const std::string& reason) {
  throw UsageError("--mqtt " + std::string(url) + ": " + reason +
                   "; give mqtt://HOST[:PORT] or mqtts://HOST[:PORT]");
}

bool HostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

bool Ipv6Character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
         c == '.';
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

  std::string_view port;
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) Refuse(url, "the IPv6 address has no closing ]");
    address.host = std::string(rest.substr(1, close - 1));
    for (char c : address.host) {
      if (!Ipv6Character(c)) Refuse(url, "not an IPv6 address in brackets");
    }
    std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') Refuse(url, "text after the IPv6 address");
      port = after.substr(1);
      if (port.empty()) Refuse(url, "the port is missing after the colon");
    }
  } else {
    const std::size_t colon = rest.find(':');
    address.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = rest.substr(colon + 1);
      if (port.empty()) Refuse(url, "the port is missing after the colon");
    }
    for (char c : address.host) {
      if (!HostCharacter(c)) Refuse(url, "the host name has a character it cannot have");
    }
  }
  if (address.host.empty()) Refuse(url, "the host is missing");
  if (!port.empty()) {
    int value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
      Refuse(url, "the port is not a number from 1 to 65535");
    }
    address.port = value;
  }
  return address;
}

std::string BrokerUrlText(const BrokerAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return std::string(address.tls ? TlsScheme : PlainScheme) + (ipv6 ? "[" : "") + address.host +
         (ipv6 ? "]" : "") + ":" + std::to_string(address.port);
}

}  // namespace wavco
