#include "selection/TypedCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "support/ScriptedConsole.h"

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

}  // namespace
}  // namespace wavco
