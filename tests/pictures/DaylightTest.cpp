#include <gtest/gtest.h>

#include <cmath>

#include "model/SolarPosition.h"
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

// The terminator is where the sun is on the horizon, and the side NightLiesSouth names is
// dark: a degree beyond the line the sun is below the horizon, a degree before it above.
TEST(Daylight, TerminatorSeparatesDayFromNight) {
  const GeoPoint suns[] = {{23.4, 0}, {-23.4, 0}, {10, 135}, {-5, -170}, {0.5, 60}};
  for (const GeoPoint& sun : suns) {
    const double towardsNight = NightLiesSouth(sun) ? -1 : 1;
    for (double lon = -180; lon <= 180; lon += 7.5) {
      const double lat = TerminatorLatitudeDeg(lon, sun);
      EXPECT_NEAR(SunElevationSine({lat, lon}, sun), 0, 1e-12) << sun.latitudeDeg << " " << lon;
      if (std::fabs(lat) < 88) {
        EXPECT_LT(SunElevationSine({lat + towardsNight, lon}, sun), 0) << lon;
        EXPECT_GT(SunElevationSine({lat - towardsNight, lon}, sun), 0) << lon;
      }
    }
  }
}

// With the sun on the equator the night is the half of the world beyond 90 degrees from it.
TEST(Daylight, SunOnTheEquatorGivesTwoMeridians) {
  for (const double sunLat : {0.0, -0.0}) {
    const GeoPoint sun{sunLat, 30};
    const double night = NightLiesSouth(sun) ? 90 : -90;
    EXPECT_EQ(TerminatorLatitudeDeg(30, sun), -night);
    EXPECT_EQ(TerminatorLatitudeDeg(100, sun), -night);
    EXPECT_EQ(TerminatorLatitudeDeg(-150, sun), night);
    EXPECT_EQ(TerminatorLatitudeDeg(170, sun), night);
  }
}

}  // namespace
}  // namespace wavco
