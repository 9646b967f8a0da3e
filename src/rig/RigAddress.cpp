#include "rig/RigAddress.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace wavco {

namespace {

[[noreturn]] void Refuse(std::string_view text, const std::string& reason) {
  throw std::invalid_argument("\"" + std::string(text) + "\": " + reason +
                              "; give HOST or HOST:PORT (rigctld's port, 4532 by default)");
}

bool HostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

bool Ipv6Character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
         c == '.';
}

int PortOf(std::string_view text, std::string_view port) {
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 ||
      value > 65535) {
    Refuse(text, "the port is not a number from 1 to 65535");
  }
  return value;
}

}  // namespace

RigAddress ParseRigAddress(std::string_view text) {
  RigAddress address;
  if (text.find("://") != std::string_view::npos) Refuse(text, "not a URL, a host");
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) Refuse(text, "the IPv6 address has no closing ]");
    address.host = std::string(text.substr(1, close - 1));
    if (!std::all_of(address.host.begin(), address.host.end(), Ipv6Character)) {
      Refuse(text, "not an IPv6 address in brackets");
    }
    const std::string_view after = text.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') Refuse(text, "text after the IPv6 address");
      address.port = PortOf(text, after.substr(1));
    }
  } else if (std::count(text.begin(), text.end(), ':') > 1) {
    address.host = std::string(text);
    if (!std::all_of(address.host.begin(), address.host.end(), Ipv6Character)) {
      Refuse(text, "not an IPv6 address (put one with a port in brackets: [::1]:4532)");
    }
  } else {
    const std::size_t colon = text.find(':');
    address.host = std::string(text.substr(0, colon));
    if (!std::all_of(address.host.begin(), address.host.end(), HostCharacter)) {
      Refuse(text, "the host name has a character it cannot have");
    }
    if (colon != std::string_view::npos) address.port = PortOf(text, text.substr(colon + 1));
  }
  if (address.host.empty()) Refuse(text, "the host is missing");
  return address;
}

std::string RigAddressText(const RigAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace wavco
