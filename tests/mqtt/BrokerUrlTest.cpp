#include "mqtt/BrokerUrl.h"

#include <gtest/gtest.h>

#include "questions/UsageError.h"

namespace wavco {
namespace {

TEST(BrokerUrl, ReadsHostPortAndScheme) {
  struct Case {
    const char* url;
    const char* host;
    int port;
    bool tls;
    const char* text;
  };
  const Case cases[] = {
      {"mqtt://broker.lan", "broker.lan", 1883, false, "mqtt://broker.lan:1883"},
      {"mqtts://broker.lan", "broker.lan", 8883, true, "mqtts://broker.lan:8883"},
      {"mqtt://127.0.0.1:1884/", "127.0.0.1", 1884, false, "mqtt://127.0.0.1:1884"},
      {"mqtts://[::1]:9883", "::1", 9883, true, "mqtts://[::1]:9883"},
      {"mqtt://[fe80::1]", "fe80::1", 1883, false, "mqtt://[fe80::1]:1883"},
      {"mqtt://home_assistant.local:65535", "home_assistant.local", 65535, false,
       "mqtt://home_assistant.local:65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const BrokerAddress address = ParseBrokerUrl(c.url);
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.port, c.port);
    EXPECT_EQ(address.tls, c.tls);
    EXPECT_EQ(BrokerUrlText(address), c.text);
  }
}

TEST(BrokerUrl, RefusesWhatIsNotABrokerAddressAndSaysWhy) {
  struct Case {
    const char* url;
    const char* reason;
  };
  const Case cases[] = {
      {"http://broker", "not an MQTT address"},
      {"broker:1883", "not an MQTT address"},
      {"mqtt://", "the host is missing"},
      {"mqtt://:1883", "the host is missing"},
      {"mqtt://user:secret@broker", "--mqtt-password-file"},
      {"mqtt://broker/topic", "has a path"},
      {"mqtt://broker?x=1", "has a path"},
      {"mqtt://broker:", "port is missing"},
      {"mqtt://bro$ker:", "port is missing"},
      {"mqtt://broker:0", "1 to 65535"},
      {"mqtt://broker:65536", "1 to 65535"},
      {"mqtt://broker:18x3", "1 to 65535"},
      {"mqtt://[::1", "no closing ]"},
      {"mqtt://[::1]x", "after the IPv6 address"},
      {"mqtt://[zz::1]", "not an IPv6 address"},
      {"mqtt://bro ker", "cannot have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    try {
      ParseBrokerUrl(c.url);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(message.rfind("--mqtt ", 0), 0u) << message;
    }
  }
}

}  // namespace
}  // namespace wavco
