#include "locations/Coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "support/LocationRecords.h"

namespace wavco {
namespace {

struct TextCase {
  float value;
  const char* text;
};

TEST(FormatLatitude, CutsThePlainFormToSixCharacters) {
  const TextCase cases[] = {
      {29.0f, " 29N"},
      {-33.5f, " 33.5S"},
      {0.0f, " 0N"},
      {33.87f, " 33.86N"},  // plain form " 33.86999893188477", cut, never rounded
      {-90.0f, " 90S"},
      // Exponent forms are shown from their fixed decimals instead.
      {0.05f, " .05N"},
      {-0.05f, " .05S"},
      {0.0123f, " .0122N"},  // the float is 0.01229999959..., cut like 33.87
      {0.00001f, " 0N"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(FormatLatitude(c.value), c.text) << c.value;
}

TEST(FormatLongitude, CutsThePlainFormToSevenCharacters) {
  const TextCase cases[] = {
      {98.0f, " 98W"}, {-151.0f, " 151E"}, {151.21f, " 151.21W"}, {-180.0f, " 180E"},
      {0.0f, " 0W"},   {0.1f, " .10000W"}, {-0.05f, " .05E"},     {0.00123f, " .00123W"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(FormatLongitude(c.value), c.text) << c.value;
}

TEST(CutCoordinateText, FourCharacterFieldsOfTheProgrammedFiles) {
  const TextCase cases[] = {
      {29.0f, " 29"},   {9.5f, " 9.5"},    {29.5f, " 29."}, {-33.87f, "-33."},
      {151.2f, " 151"}, {-151.2f, "-151"}, {-0.1f, "-.10"}, {0.05f, " .05"},
      {-0.05f, "-.05"}, {0.009f, " 0"},    {-0.001f, " 0"}, {0.0f, " 0"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(CutCoordinateText(c.value, 4), c.text) << c.value;
}

TEST(FormatPathCoordinates, TransmitterThenReceiver) {
  const PathCoordinateTexts texts =
      FormatPathCoordinates({"HOME", 29, 98}, {"SYDNEY", -33.87f, -151.21f});
  EXPECT_EQ(texts.transmitterLatitude, " 29N");
  EXPECT_EQ(texts.transmitterLongitude, " 98W");
  EXPECT_EQ(texts.receiverLatitude, " 33.86S");
  EXPECT_EQ(texts.receiverLongitude, " 151.21E");
}

struct DistanceCase {
  float latitude1, longitude1, latitude2, longitude2;
  float distanceNm;
};

// Worked values: 59.999 nautical miles per degree of central angle, rounded to a whole mile,
// so float rounding of the angle (a few 1e-6 degrees) cannot move these results.
// clang-format off
const DistanceCase DistanceCases[] = {
    {29, 98, 29, 98.0005f, 0},   // ends within 0.001 rad in both coordinates
    {29, 98, 29, 98, 0},
    {20, 50, 30, 50, 600},       // same meridian: 10 x 59.999 = 599.99
    {30, 50, 20, 50, 600},
    {0, 0, 0, 90, 5400},         // x = 0 within float rounding
    {0, 90, 0, 0, 5400},
    {40, 0, -20, 120, 7526},     // x < 0: central angle about 125.43 degrees
    {-20, 120, 40, 0, 7526},
    {0, 170, 0, -170, 1200},     // across the 180th meridian: 20 degrees
    {0, -170, 0, 170, 1200},
    // A pole to the equator: x is a few 1e-8 below 0 and the arc tangent falls on -90 degrees
    // or just below it, which still needs the 180 added (it gave -5400).
    {-90, -180, 0, -85, 5400},
    {0, 0, -90, -180, 5400},
    // Exactly antipodal: the cosine is -1 and the arc tangent -0, half a turn.
    {29, 98, -29, -82, 10800},
};
// clang-format on

TEST(PathDistanceNm, WorkedValues) {
  for (const DistanceCase& c : DistanceCases) {
    EXPECT_EQ(PathDistanceNm({"", c.latitude1, c.longitude1}, {"", c.latitude2, c.longitude2}),
              c.distanceNm)
        << c.latitude1 << "," << c.longitude1 << " to " << c.latitude2 << "," << c.longitude2;
  }
}

// Latitudes far outside their range, as files may hold them, give a finite distance: on one
// meridian the difference of two such latitudes would overflow to an infinity.
TEST(PathDistanceNm, LatitudesOutsideTheRangeGiveAFiniteDistance) {
  const float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(PathDistanceNm({"", largest, 0}, {"", -90, 0}), largest);
  EXPECT_EQ(PathDistanceNm({"", -largest, 0}, {"", largest, 0}), largest);
  EXPECT_EQ(PathDistanceNm({"", 999, 0}, {"", 0, 0}), 59939);  // 999 x 59.999
}

}  // namespace
}  // namespace wavco
