/*
 * Checks how one line answered to get_freq is sorted into a frequency, an error reported by Hamlib
 * or garbage, with a table for each kind. A frequency is compared in whole hertz; the other two by
 * their full reason, the same texts the poller gives when it loses the rig.
 */
#include "rig/RigReply.h"

#include <gtest/gtest.h>

#include <string>

namespace wavco {
namespace {

// Blanks and a carriage return around the number are dropped, and a fraction is cut, not rounded:
// 3573999.9 gives 3573999. Zero counts as a frequency, and 1000000000000 is the highest value
// taken, as one more is garbage below.
TEST(RigReply, ReadsTheFrequencyInEachFormServersWrite) {
  const struct {
    std::string line;
    long long hz;
  } cases[] = {
      {"14074000", 14074000},
      {"145000000", 145000000},
      {"7074000.000000", 7074000},
      {"3573999.9", 3573999},
      {"0", 0},
      {"14074000\r", 14074000},
      {" 14074000 ", 14074000},
      {"1000000000000", 1000000000000},
  };
  for (const auto& c : cases) {
    const RigReply reply = ParseFrequencyReply(c.line);
    EXPECT_EQ(reply.kind, RigReply::Kind::Frequency) << c.line << ": " << reply.reason;
    EXPECT_EQ(reply.frequencyHz, c.hz) << c.line;
  }
}

// A code without a known description, such as -99, gets "error -99" in place of the words;
// errorCode keeps the minus sign.
TEST(RigReply, NamesHamlibsErrorsInItsWords) {
  const struct {
    std::string line;
    int code;
    std::string reason;
  } cases[] = {
      {"RPRT -5", -5,
       "rigctld cannot read the rig's frequency: Communication timed out (Hamlib error -5)"},
      {"RPRT -20\r", -20,
       "rigctld cannot read the rig's frequency: Rig is not powered on (Hamlib error -20)"},
      {"RPRT -99", -99, "rigctld cannot read the rig's frequency: error -99 (Hamlib error -99)"},
  };
  for (const auto& c : cases) {
    const RigReply reply = ParseFrequencyReply(c.line);
    EXPECT_EQ(reply.kind, RigReply::Kind::RigError) << c.line;
    EXPECT_EQ(reply.errorCode, c.code) << c.line;
    EXPECT_EQ(reply.reason, c.reason) << c.line;
  }
}

TEST(RigReply, QuotesGarbageSafelyAndBriefly) {
  // Digits too many for a long long must be refused, not wrapped into a plausible frequency. RPRT
  // 0 reports success without a frequency, so it is garbage and not a rig error. In the quoted
  // text a control character becomes "?", which keeps escape sequences from a terminal, and 50
  // characters are cut to 40 and "...".
  const struct {
    std::string line;
    std::string reason;
  } cases[] = {
      {"", "rigctld answered an empty line to get_freq"},
      {"FM", "rigctld answered \"FM\" to get_freq, not a frequency"},
      {"-14074000", "rigctld answered \"-14074000\" to get_freq, not a frequency"},
      {"14.074.000", "rigctld answered \"14.074.000\" to get_freq, not a frequency"},
      {"14074000.", "rigctld answered \"14074000.\" to get_freq, not a frequency"},
      {"1000000000001", "rigctld answered \"1000000000001\" to get_freq, not a frequency"},
      {"99999999999999999999999",
       "rigctld answered \"99999999999999999999999\" to get_freq, "
       "not a frequency"},
      {"RPRT 0", "rigctld answered \"RPRT 0\" to get_freq, not a frequency"},
      {"RPRT -5x", "rigctld answered \"RPRT -5x\" to get_freq, not a frequency"},
      {"\x1b[2J\x07rig", "rigctld answered \"?[2J?rig\" to get_freq, not a frequency"},
      {std::string(50, 'x'),
       "rigctld answered \"" + std::string(40, 'x') + "...\" to get_freq, not a frequency"},
  };
  for (const auto& c : cases) {
    const RigReply reply = ParseFrequencyReply(c.line);
    EXPECT_EQ(reply.kind, RigReply::Kind::Garbage) << c.line;
    EXPECT_EQ(reply.reason, c.reason) << c.line;
  }
}

}  // namespace
}  // namespace wavco
