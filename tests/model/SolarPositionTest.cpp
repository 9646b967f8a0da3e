#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestSupport.h"
#include "model/SolarPosition.h"

namespace wavco {
namespace {

PredictionSettings Moment(float dayOfYear, float hour, float minute, float year) {
  PredictionSettings settings;
  settings.dayOfYear = dayOfYear;
  settings.hourUtc = hour;
  settings.minuteUtc = minute;
  settings.year = year;
  return settings;
}

// The worked moments. Tolerances are half a unit of the last digit given; the degrees are the
// radians times RadToDeg.
TEST(SolarPosition, WorkedMoments) {
  struct Case {
    float dayOfYear, hour, minute, year;
    double declination, declinationDeg, sunLongitude, sunLongitudeDeg;
  };
  const Case cases[] = {
      {166, 12, 0, 1990, 0.40407, 23.15, 6.2823, 359.95},
      {355, 0, 0, 88, -0.40582, -23.25, 3.1520, 180.60},
      {45, 12, 0, 87, -0.23253, -13.32, 6.2210, 356.44},
      {268, 0, 1, 88, -0.00722, -0.41, 3.1818, 182.30},
  };
  for (const Case& c : cases) {
    const SolarPosition sun = ComputeSolarPosition(Moment(c.dayOfYear, c.hour, c.minute, c.year));
    EXPECT_NEAR(sun.declination, c.declination, 0.5e-5) << c.dayOfYear;
    EXPECT_NEAR(test::Deg(sun.declination), c.declinationDeg, 0.005) << c.dayOfYear;
    EXPECT_NEAR(sun.sunLongitude, c.sunLongitude, 0.5e-4) << c.dayOfYear;
    EXPECT_NEAR(test::Deg(sun.sunLongitude), c.sunLongitudeDeg, 0.005) << c.dayOfYear;
  }
}

// At 12:00 UTC the hour angle is the equation of time alone: G = 15 E / 60 degrees, folded
// into 0-360.
TEST(SolarPosition, EquationOfTimeAtNoon) {
  struct Case {
    float dayOfYear, year;
    double minutes;
  };
  const Case cases[] = {{166, 1990, -0.20}, {45, 87, -14.26}};
  for (const Case& c : cases) {
    const SolarPosition sun = ComputeSolarPosition(Moment(c.dayOfYear, 12, 0, c.year));
    EXPECT_NEAR((test::Deg(sun.sunLongitude) - 360) * 4, c.minutes, 0.005 + 0.0002) << c.dayOfYear;
  }
}

TEST(SolarPosition, LeapCycle) {
  EXPECT_NEAR(ComputeSolarPosition(Moment(1, 0, 0, 1988)).declination, -0.40031, 0.5e-5);
  EXPECT_NEAR(ComputeSolarPosition(Moment(1, 0, 0, 1989)).declination, -0.39937, 0.5e-5);
  // Only the year modulo 4 counts, so two and four digits agree to the bit.
  for (float day : {1.0f, 60.0f, 200.0f, 366.0f}) {
    const SolarPosition two = ComputeSolarPosition(Moment(day, 7, 30, 88));
    const SolarPosition four = ComputeSolarPosition(Moment(day, 7, 30, 1988));
    EXPECT_EQ(two.declination, four.declination) << day;
    EXPECT_EQ(two.sunLongitude, four.sunLongitude) << day;
  }
}

TEST(SolarPosition, SunLongitudeStaysWithinOneTurn) {
  for (float day = 1; day <= 366; day += 5) {
    for (float hour = 0; hour <= 23; ++hour) {
      for (float minute : {0.0f, 59.0f}) {
        const SolarPosition sun = ComputeSolarPosition(Moment(day, hour, minute, 89));
        ASSERT_GE(sun.sunLongitude, 0.0f) << day << " " << hour << ":" << minute;
        ASSERT_LE(sun.sunLongitude, TwoPi) << day << " " << hour << ":" << minute;
        ASSERT_LE(std::fabs(sun.declination), 0.41f) << day;
      }
    }
  }
}

}  // namespace
}  // namespace wavco
