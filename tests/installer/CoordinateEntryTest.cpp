#include "installer/CoordinateEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/InstallerFixture.h"

namespace wavco {
namespace {

// The entries typed one after another, the last of them the first one accepted, and the value
// it gives in degrees. All expected values are exact in a float.
struct CoordinateCase {
  std::vector<std::string> entries;
  float expectedDeg;
};

void PrintTo(const CoordinateCase& c, std::ostream* out) {
  for (const std::string& entry : c.entries) *out << '"' << entry << "\" ";
}

class CoordinateEntry : public ::testing::Test, public InstallerFixture {
 protected:
  // Types the entries, runs the entry and checks that every entry but the last was asked
  // again, each time on a new row below the one before with the prompt and "? ".
  template <typename Entry>
  void Check(Entry enter, const CoordinateCase& c) {
    for (const std::string& entry : c.entries) terminal.PushLine(entry);
    EXPECT_EQ(enter(console, "COORDINATE: "), c.expectedDeg);
    EXPECT_EQ(terminal.PendingKeys(), 0u) << "accepted before the last entry";
    const ShownScreen& screen = terminal.LastShown();
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(TrimmedRow(screen, 2 + 2 * static_cast<int>(i)),
                Trimmed("COORDINATE: ? " + c.entries[i]));
    }
  }
};

class LatitudeEntry : public CoordinateEntry,
                      public ::testing::WithParamInterface<CoordinateCase> {};
class LongitudeEntry : public CoordinateEntry,
                       public ::testing::WithParamInterface<CoordinateCase> {};

TEST_P(LatitudeEntry, AsksUntilAValidLatitude) { Check(EnterLatitude, GetParam()); }
TEST_P(LongitudeEntry, AsksUntilAValidLongitude) { Check(EnterLongitude, GetParam()); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Installer, LatitudeEntry,
    ::testing::Values(
        CoordinateCase{{"29N"}, 29.0f},
        CoordinateCase{{"29", "29N"}, 29.0f},            // no hemisphere letter
        CoordinateCase{{"33.5s"}, -33.5f},
        CoordinateCase{{"95N", "90.5S", "90N"}, 90.0f},  // beyond a pole, then the pole
        CoordinateCase{{"90S"}, -90.0f},
        CoordinateCase{{"", "29W", "29e", "29X", "29n"}, 29.0f},
        CoordinateCase{{"N"}, 0.0f},                     // no digits before the letter
        CoordinateCase{{"  12.25 S"}, -12.25f}));        // leading blanks skipped

INSTANTIATE_TEST_SUITE_P(
    Installer, LongitudeEntry,
    ::testing::Values(
        CoordinateCase{{"98W"}, 98.0f},
        CoordinateCase{{"70.25E"}, -70.25f},
        CoordinateCase{{"98N", "98s", "98", "98w"}, 98.0f},
        CoordinateCase{{"181W", "180.5E", "180E"}, -180.0f},
        CoordinateCase{{"180W"}, 180.0f},
        CoordinateCase{{"", "0E"}, 0.0f}));
// clang-format on

}  // namespace
}  // namespace wavco
