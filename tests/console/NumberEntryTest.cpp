#include "console/NumberEntry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "ConsoleFixture.h"

namespace wavco {
namespace {

struct ScanCase {
  const char* text;
  std::optional<float> value;
};

const ScanCase ScanCases[] = {
    {"", std::nullopt},
    {" ", std::nullopt},
    {"- ", std::nullopt},
    {"abc", std::nullopt},
    {"12", 12.0f},
    {"  +12.5", 12.5f},
    {"x5", 5.0f},
    {"5x", 5.0f},
    {"1 5", 1.0f},
    {"1-2", -2.0f},
    {"--5", -5.0f},
    {"+-3", -3.0f},
    {"1.2.3", 1.2f},
    {"-.5", -0.5f},
    {". 5", 5.0f},  // a blank after the point starts again
    {"..5", 0.5f},
    {"+", 0.0f},
    {".", 0.0f},
    {"5E", 5.0f},
    {"1E5", 100000.0f},
    {"1E123", 1e12f},  // the third exponent digit is not taken
    {"1E-5", 1e-5f},
    {"1E+12", 1e12f},
    {"1E2.5", 100.0f},
    {"5E-", 5.0f},
    {"1e5", 1.0f},  // lower-case e ends the number
    {"1.2e3", 1.2f},
    {"E5", 5.0f},
    {"5.E3", 5000.0f},
    {"1E.5", 0.5f},  // a point after the letter starts a new number
    {"1E99", std::numeric_limits<float>::max()},
};

TEST(ScanNumber, Texts) {
  for (const ScanCase& scan : ScanCases) {
    EXPECT_EQ(ScanNumber(scan.text), scan.value) << "text \"" << scan.text << "\"";
  }
}

using CheckNumberTest = ConsoleTest;

TEST_F(CheckNumberTest, ValueInRangeIsReturnedSilently) {
  EXPECT_EQ(CheckNumber(console, "300", 0.0f, 300.0f), 300.0f);
  EXPECT_EQ(CheckNumber(console, "0", 0.0f, 300.0f), 0.0f);
  EXPECT_EQ(CheckNumber(console, "-90", -90.0f, 90.0f), -90.0f);
  EXPECT_EQ(CheckNumber(console, "none", 0.0f, 300.0f), std::nullopt);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(CheckNumberTest, ValueOutOfRangePrintsTwoLines) {
  EXPECT_EQ(CheckNumber(console, "x500", 0.0f, 300.0f), std::nullopt);
  EXPECT_EQ(Row(1), "*** INVALID VALUE ***");
  EXPECT_EQ(Row(2), "MUST BE IN THE RANGE ( 0, 300) - try again!");
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 1);

  EXPECT_EQ(CheckNumber(console, "300.5", 0.0f, 300.0f), std::nullopt);
  EXPECT_EQ(CheckNumber(console, "-91", -90.0f, 90.0f), std::nullopt);
  EXPECT_EQ(Row(3), "*** INVALID VALUE ***");
  EXPECT_EQ(Row(6), "MUST BE IN THE RANGE (-90, 90) - try again!");
}

}  // namespace
}  // namespace wavco
