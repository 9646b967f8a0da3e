/*
 * Checks how the bytes of a configuration are judged before use. ConfigurationFault goes through
 * 16 fields, split by commas or line ends, and gives a sentence on the first fault, or nothing
 * when the configuration is sound. IsNumberText, tested by itself, decides whether a text as a
 * whole is a number.
 */
#include "config/ConfigurationCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace wavco {
namespace {

TEST(ConfigurationFault, NamesTheFirstFieldThatIsNoConfigurationsField) {
  // Both texts are longer than the 255 characters a field may have, one for a name and one for a
  // number.
  const std::string name300(300, 'A');
  const std::string digits300(300, '7');
  // The sentence gives the field's number, counted from 1, and what it holds. An empty coordinate
  // is not a number, while 1e400 is one and is refused for its range; -90 and 180 themselves are
  // accepted. In "MY\x01\x43\x41LL" the C and A are escaped because a hex escape runs on through
  // hex digits, and \x01CALL would be read as \x01CA.
  const struct {
    std::string bytes;
    std::optional<std::string> fault;
  } cases[] = {
      {"1,14,1\r\n\"MYCALL\"\r\n\"HOMETOWN, ST\",29,98\r\n\"LONDON\",51.5,.1\r\n1,2,3,4,5,6\r\n",
       std::nullopt},
      // Letters of the PC character set, exponent forms, signs and the edges of the ranges.
      {"0,7,0,\"DL\x9A\x41\",\"M\x9Anchen\",-90,180,\"X\",5.000000074505806E-002,-180,0,0,0,0,0,0",
       std::nullopt},
      {"1,14,1,\"MY\x01\x43\x41LL\",\"H\",29,98,\"L\",51.5,.1,0,0,0,0,0,0",
       "field 4, the call sign, holds a control character"},
      {"1,14,1,\"C\",\"" + name300 + "\",29,98,\"L\",51.5,.1,0,0,0,0,0,0",
       "field 5, the home's name, is longer than 255 characters"},
      {"1,14,1,\"C\",\"H\",29N,98,\"L\",51.5,.1,0,0,0,0,0,0",
       "field 6, the home's latitude, is not a number"},
      {"1,14,1,\"C\",\"H\",90.5,98,\"L\",51.5,.1,0,0,0,0,0,0",
       "field 6, the home's latitude, is outside -90 to 90 degrees"},
      {"1,14,1,\"C\",\"H\",29,-181,\"L\",51.5,.1,0,0,0,0,0,0",
       "field 7, the home's longitude, is outside -180 to 180 degrees"},
      {"1,14,1,\"C\",\"H\",29,98,\"L\",,.1,0,0,0,0,0,0",
       "field 9, the default location's latitude, is not a number"},
      {"1,14,1,\"C\",\"H\",29,98,\"L\",51.5,1e400,0,0,0,0,0,0",
       "field 10, the default location's longitude, is outside -180 to 180 degrees"},
      {digits300 + ",14,1,\"C\",\"H\",29,98,\"L\",51.5,.1,0,0,0,0,0,0",
       "field 1, the monitor type, is longer than 255 characters"},
      {"1,14,1,\"C\",\"H\",29,98,\"L\",51.5,.1,0,0,0,0,0,0\x1b",
       "field 16, reserved number 6, holds a control character"},
      {"1,14,1,\"C\",\"H\",29,98,\"L\",51.5,.1\r\n",
       "it ends before its 16 fields, at field 11, reserved number 1"},
      // The lines of a password file: the numbers but the coordinates are not looked at
      // (the reserved ones carry what stood in an older file), the texts are text.
      {"root:$y$j9T$x:19700:0:99999:7:::\ndaemon:*:19700:0:99999:7:::\n"
       "bin:*:19700:0:99999:7:::\nsys:*:19700:0:99999:7:::\nsync:*:19700:0:99999:7:::\n"
       "games:*:19700:0:99999:7:::\nman:*:19700:0:99999:7:::\nlp:*:19700:0:99999:7:::\n",
       "field 6, the home's latitude, is not a number"},
  };
  for (const auto& c : cases) {
    // At most 60 bytes are shown, to keep the 300-character rows out of the report.
    EXPECT_EQ(ConfigurationFault(c.bytes), c.fault) << c.bytes.substr(0, 60);
  }
}

TEST(ConfigurationFault, TheSampleConfigurationIsSound) {
  // Binary mode, so the line ends reach the check as they are in the file.
  std::ifstream sample(WAVCO_SAMPLE_CONFIGURATION, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(sample), {}};
  // A sample that cannot be opened gives no bytes; stopping here keeps that apart from a faulty
  // configuration.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(ConfigurationFault(bytes), std::nullopt);
}

TEST(IsNumberText, TakesTheFormsTheInstallerWritesAndNothingAround) {
  // The point may come first or last, and the exponent letter may be E or D in either case, as in
  // 1d3.
  for (const char* number :
       {"29", "-33.5", ".5", "+7", "0", "29.", "5.000000074505806E-002", "1d3", "-1E+5"}) {
    EXPECT_TRUE(IsNumberText(number)) << number;
  }
  // A number at the front is not enough: 29N, 1e and 1.2.3 begin with one and are refused, as are
  // blanks on either side and hexadecimal.
  for (const char* other :
       {"", "-", ".", "29N", "1e", "1e+", "E5", " 29", "29 ", "1.2.3", "0x10", "root:x:0:0"}) {
    EXPECT_FALSE(IsNumberText(other)) << other;
  }
}

}  // namespace
}  // namespace wavco
