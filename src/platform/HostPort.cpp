#include "platform/HostPort.h"

#include <algorithm>
#include <charconv>

namespace wavco {

namespace {

bool HostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

bool Ipv6Character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
         c == '.';
}

std::optional<int> PortNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
    return std::nullopt;
  }
  return value;
}

void Add(HostPort& parts, HostPortFault fault) {
  parts.faults = static_cast<std::uint8_t>(parts.faults | static_cast<std::uint8_t>(fault));
}

}  // namespace

HostPort ParseHostPort(std::string_view text, BareIpv6 bareIpv6) {
  HostPort parts;
  std::optional<std::string_view> port;  // all after the port's colon, when there is one
  if (text.starts_with('[')) {
    parts.bracketed = true;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      Add(parts, HostPortFault::UnclosedBracket);
      return parts;
    }
    parts.host = std::string(text.substr(1, close - 1));
    if (!std::all_of(parts.host.begin(), parts.host.end(), Ipv6Character)) {
      Add(parts, HostPortFault::NotIpv6);
    }
    const std::string_view after = text.substr(close + 1);
    if (!after.empty()) {
      if (after.front() == ':') {
        port = after.substr(1);
      } else {
        Add(parts, HostPortFault::TextAfterBracket);
      }
    }
  } else if (bareIpv6 == BareIpv6::Accepted && std::count(text.begin(), text.end(), ':') > 1) {
    parts.host = std::string(text);
    if (!std::all_of(parts.host.begin(), parts.host.end(), Ipv6Character)) {
      Add(parts, HostPortFault::NotIpv6);
    }
  } else {
    const std::size_t colon = text.find(':');
    parts.host = std::string(text.substr(0, colon));
    if (!std::all_of(parts.host.begin(), parts.host.end(), HostCharacter)) {
      Add(parts, HostPortFault::NotHostName);
    }
    if (colon != std::string_view::npos) port = text.substr(colon + 1);
  }
  if (parts.host.empty()) Add(parts, HostPortFault::HostMissing);
  if (port) {
    if (port->empty()) {
      Add(parts, HostPortFault::PortMissing);
    } else if (const std::optional<int> number = PortNumber(*port)) {
      parts.port = number;
    } else {
      Add(parts, HostPortFault::PortOutOfRange);
    }
  }
  return parts;
}

}  // namespace wavco
