#include "locations/Coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "LocationsFixture.h"

namespace wavco {
namespace {

struct EntryCase {
  const char* text;
  CoordinateKind kind;
  std::optional<float> value;
};

constexpr CoordinateKind Lat = CoordinateKind::Latitude;
constexpr CoordinateKind Lon = CoordinateKind::Longitude;

// The last character is always the hemisphere letter; only S/s and E/e negate.
// clang-format off
const EntryCase EntryCases[] = {
    {"30S", Lat, -30.0f},     {"30s", Lat, -30.0f},     {"30N", Lat, 30.0f},
    {"30n", Lat, 30.0f},      {"30W", Lat, 30.0f},      {"30X", Lat, 30.0f},
    {"30", Lat, 3.0f},        {"305", Lat, 30.0f},      {"29.5N", Lat, 29.5f},
    {"90S", Lat, -90.0f},     {"90N", Lat, 90.0f},      {"91N", Lat, std::nullopt},
    {"91S", Lat, std::nullopt},
    {"-30N", Lat, -30.0f},    {"-30S", Lat, 30.0f},     {"12abcS", Lat, -12.0f},
    {"abcS", Lat, 0.0f},      {"N", Lat, std::nullopt}, {"abcN", Lat, std::nullopt},
    {"30E", Lat, 30.0f},      // E negates longitudes only
    {"100E", Lon, -100.0f},   {"100e", Lon, -100.0f},   {"100W", Lon, 100.0f},
    {"180E", Lon, -180.0f},   {"180W", Lon, 180.0f},    {"181W", Lon, std::nullopt},
    {"181E", Lon, std::nullopt}, {"100S", Lon, 100.0f}, // S negates latitudes only
    {"1E5N", Lat, std::nullopt},
    // Small values after a negating letter keep their size: their plain text is in exponent
    // form, and only the value is negated.
    {"0.05S", Lat, -0.05f},   {".05s", Lat, -0.05f},    {"-0.05N", Lat, -0.05f},
    {"0.05N", Lat, 0.05f},    {"0.0001E", Lon, -0.0001f}, {"1E-9E", Lon, -1e-9f},
    {"-0.05S", Lat, 0.05f},   {"0.1S", Lat, -0.1f},     {"0S", Lat, 0.0f},
    {"1E2S", Lat, std::nullopt}, {"1E-2e", Lon, -0.01f},
};
// clang-format on

TEST(ParseCoordinateEntry, Entries) {
  for (const EntryCase& entry : EntryCases) {
    ScriptedConsole device;
    const std::optional<float> value = ParseCoordinateEntry(device.console, entry.text, entry.kind);
    EXPECT_EQ(value, entry.value) << "entry \"" << entry.text << "\"";
    // Zero is stored as +0, so that it shows and is written as " 0", never "-0".
    if (value && *value == 0) {
      EXPECT_FALSE(std::signbit(*value)) << entry.text;
    }
    // Every rejection above is silent: the value never reaches the range message.
    EXPECT_EQ(device.console.Screen().RowText(1), std::string(80, ' ')) << entry.text;
  }
}

TEST(ParseCoordinateEntry, OnlyTheRangeCheckOfTheTypedDigitsShowsAMessage) {
  // "x95" has no leading number (value 0, within range), but the typed number 95 is beyond 90.
  ScriptedConsole device;
  EXPECT_EQ(ParseCoordinateEntry(device.console, "x95N", Lat), std::nullopt);
  EXPECT_NE(device.console.Screen().RowText(1).find("INVALID VALUE"), std::string::npos);
}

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
