#include "platform/HostPort.h"

#include <gtest/gtest.h>

#include <optional>

namespace wavco {
namespace {

using enum HostPortFault;

constexpr std::uint8_t Faults(std::initializer_list<HostPortFault> faults) {
  std::uint8_t bits = 0;
  for (HostPortFault fault : faults) bits = static_cast<std::uint8_t>(bits | std::uint8_t(fault));
  return bits;
}

// Every fault of a text is reported, not only the first: the rig and the broker name them in
// different orders (a bad host name before an empty port, or after it).
TEST(HostPort, SplitsTheFormsAndReportsEveryFaultFound) {
  const struct {
    const char* text;
    BareIpv6 bare;
    const char* host;
    std::optional<int> port;
    std::uint8_t faults;
  } cases[] = {
      {"shack-pi.local:4533", BareIpv6::Refused, "shack-pi.local", 4533, 0},
      {"[::1]:65535", BareIpv6::Refused, "::1", 65535, 0},
      {"[fe80::1]", BareIpv6::Refused, "fe80::1", std::nullopt, 0},
      {"fe80::1", BareIpv6::Accepted, "fe80::1", std::nullopt, 0},
      {"fe80::1", BareIpv6::Refused, "fe80", std::nullopt, Faults({PortOutOfRange})},
      {"rig$:", BareIpv6::Refused, "rig$", std::nullopt, Faults({NotHostName, PortMissing})},
      {":0", BareIpv6::Refused, "", std::nullopt, Faults({HostMissing, PortOutOfRange})},
      {"[]:", BareIpv6::Refused, "", std::nullopt, Faults({HostMissing, PortMissing})},
      {"[::g]4532", BareIpv6::Refused, "::g", std::nullopt, Faults({NotIpv6, TextAfterBracket})},
      {"::g", BareIpv6::Accepted, "::g", std::nullopt, Faults({NotIpv6})},
      {"[::1:80", BareIpv6::Accepted, "", std::nullopt, Faults({UnclosedBracket})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const HostPort parts = ParseHostPort(c.text, c.bare);
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.faults, c.faults);
  }
}

}  // namespace
}  // namespace wavco
