/*
 * Checks the reading of a rig's address from text and its writing back. One table follows accepted
 * text to host, port and the full form shown; the other expects std::invalid_argument with the
 * whole message, so a change of wording must be made here too.
 */
#include "rig/RigAddress.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wavco {
namespace {

// Brackets are dropped from the host and put back when shown. A bare "::1" is taken whole as the
// host with port 4532, its last colon not read as the start of a port.
TEST(RigAddress, ReadsEachFormWithRigctldsPortByDefault) {
  const struct {
    const char* text;
    const char* host;
    int port;
    const char* shown;
  } cases[] = {
      {"localhost", "localhost", 4532, "localhost:4532"},
      {"shack-pi.local:4533", "shack-pi.local", 4533, "shack-pi.local:4533"},
      {"192.168.1.20", "192.168.1.20", 4532, "192.168.1.20:4532"},
      {"127.0.0.1:65535", "127.0.0.1", 65535, "127.0.0.1:65535"},
      {"[::1]:4600", "::1", 4600, "[::1]:4600"},
      {"[fe80::1]", "fe80::1", 4532, "[fe80::1]:4532"},
      {"::1", "::1", 4532, "[::1]:4532"},
  };
  for (const auto& c : cases) {
    const RigAddress address = ParseRigAddress(c.text);
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
    EXPECT_EQ(RigAddressText(address), c.shown) << c.text;
  }
}

TEST(RigAddress, RefusesWhatIsNoAddressSayingWhy) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "the host is missing"},
      {":4532", "the host is missing"},
      {"localhost:", "the port is not a number from 1 to 65535"},
      {"localhost:0", "the port is not a number from 1 to 65535"},
      {"localhost:65536", "the port is not a number from 1 to 65535"},
      {"localhost:45x", "the port is not a number from 1 to 65535"},
      {"rig/1", "the host name has a character it cannot have"},
      {"rig$:", "the host name has a character it cannot have"},
      {"tcp://localhost:4532", "not a URL, a host"},
      {"[::1", "the IPv6 address has no closing ]"},
      {"[::1]4532", "text after the IPv6 address"},
      {"[host]:4532", "not an IPv6 address in brackets"},
      {"::1:g", "not an IPv6 address (put one with a port in brackets: [::1]:4532)"},
  };
  for (const auto& c : cases) {
    try {
      ParseRigAddress(c.text);
      ADD_FAILURE() << c.text << " was taken";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), "\"" + std::string(c.text) + "\": " + c.reason +
                                  "; give HOST or HOST:PORT (rigctld's port, 4532 by default)");
    }
  }
}

}  // namespace
}  // namespace wavco
