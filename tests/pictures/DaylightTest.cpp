#include <gtest/gtest.h>

#include <cmath>

#include "model/SolarPosition.h"
#include "model/SunTimes.h"
#include "pictures/Daylight.h"

namespace wavco {
namespace {

PredictionSettings Moment(float dayOfYear, float hour) {
  PredictionSettings settings;
  settings.dayOfYear = dayOfYear;
  settings.hourUtc = hour;
  settings.minuteUtc = 0;
  settings.year = 2026;
  return settings;
}

// The model's sun at noon UTC stands within the equation of time (at most about 4 degrees) of
// Greenwich, at midnight near the antimeridian, and its declination follows the seasons.
TEST(Daylight, SubsolarPointOfTheModelsSun) {
  struct Case {
    float dayOfYear, hour;
    double latitudeDeg, longitudeDeg, tolerance;
  };
  const Case cases[] = {
      {80, 12, 0, 0, 4.5},       // March equinox
      {172, 12, 23.4, 0, 4.5},   // June solstice
      {356, 12, -23.4, 0, 4.5},  // December solstice
      {172, 18, 23.4, -90, 4.5}, {172, 6, 23.4, 90, 4.5},
  };
  for (const Case& c : cases) {
    const GeoPoint sun = SubsolarPoint(ComputeSolarPosition(Moment(c.dayOfYear, c.hour)));
    EXPECT_NEAR(sun.latitudeDeg, c.latitudeDeg, 1.0) << c.dayOfYear << " " << c.hour;
    EXPECT_NEAR(sun.longitudeDeg, c.longitudeDeg, c.tolerance) << c.dayOfYear << " " << c.hour;
  }
  // At midnight the subsolar point is near 180, on whichever side, never outside -180..180.
  const GeoPoint midnight = SubsolarPoint(ComputeSolarPosition(Moment(356, 0)));
  EXPECT_GT(std::fabs(midnight.longitudeDeg), 175);
  EXPECT_LE(std::fabs(midnight.longitudeDeg), 180);
}

// The map shades the night where the documents call an hour dark: the picture's elevation of
// the sun (in double, from the subsolar point) has the sign of the model's (SunElevationSine of
// the model's sun and place), but within rounding of the horizon itself.
TEST(Daylight, TheMapsNightIsWhereTheDocumentsHoursAreDark) {
  int compared = 0;
  for (const float day : {1.0f, 80.0f, 172.0f, 266.0f, 356.0f}) {
    for (const float hour : {0.0f, 5.0f, 12.0f, 18.0f, 23.0f}) {
      const SolarPosition sun = ComputeSolarPosition(Moment(day, hour));
      const GeoPoint subsolar = SubsolarPoint(sun);
      for (double lat = -85; lat <= 85; lat += 10) {
        for (double lon = -175; lon <= 175; lon += 10) {
          const double picture = SunElevationSine({lat, lon}, subsolar);
          const Location place{"", static_cast<float>(lat), static_cast<float>(-lon)};
          const double model = wavco::SunElevationSine(sun, place);
          if (std::fabs(picture) < 1e-4) continue;
          EXPECT_EQ(picture < 0, model < 0) << day << " " << hour << " " << lat << " " << lon;
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 10000);
}

}  // namespace
}  // namespace wavco
