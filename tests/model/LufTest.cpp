#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ModelTestSupport.h"
#include "model/Luf.h"

namespace wavco {
namespace {

using test::Rad;

SolarPosition SunAt(float dayOfYear, float hour, float minute, float year) {
  PredictionSettings settings;
  settings.dayOfYear = dayOfYear;
  settings.hourUtc = hour;
  settings.minuteUtc = minute;
  settings.year = year;
  return ComputeSolarPosition(settings);
}

// The worked values: day 268 of 88, month 9, minute 1, from 29 N 98 W. Tolerances are half a
// unit of the last digit given.
TEST(ComputeLuf, WorkedValues) {
  struct Case {
    float lat2, lon2;
    double pathAngle, angleTolerance;
    float hour;
    double luf, tolerance;
  };
  const Case cases[] = {
      {35, 90, 0.158, 0.5e-3, 18, 5.87, 0.005},        // short path
      {35, 90, 0.158, 0.5e-3, 6, 1, 0},                // short path at night: the lower limit
      {40, 75, 0.381, 0.5e-3, 18, 6.48, 0.005},        // medium path
      {51.5f, 0.1f, 1.261, 0.5e-3, 18, 10.1, 0.05},    // long path, three indexes
      {29.05f, 98, 0.00085, 0.5e-5, 18, 2.68, 0.005},  // very short path
  };
  for (const Case& c : cases) {
    const PathGeometry path = ComputePathGeometry(Rad(29), Rad(98), Rad(c.lat2), Rad(c.lon2));
    EXPECT_NEAR(path.pathAngle, c.pathAngle, c.angleTolerance) << c.lat2;
    EXPECT_NEAR(ComputeLuf(path, SunAt(268, c.hour, 1, 88), 9), c.luf, c.tolerance)
        << c.lat2 << " at " << c.hour;
  }
}

// A path's formula follows its angle: exactly 0.31392 (its float lies below) is short, the next
// float up medium; 0.62784 (float below) is medium and never reads the near and far points.
TEST(ComputeLuf, FormulaBoundaries) {
  const SolarPosition sun = SunAt(268, 18, 1, 88);
  PathGeometry path = ComputePathGeometry(Rad(29), Rad(98), Rad(35), Rad(90));
  const Stored aMid = AbsorptionIndex(path.midLat, path.midLon, sun, 9);

  path.pathAngle = Store(0.31392);
  const Stored shortLuf = ComputeLuf(path, sun, 9);
  path.pathAngle = std::nextafter(Store(0.31392), 1.0f);
  const Stored mediumLuf = ComputeLuf(path, sun, 9);
  // The two formulas do not meet at 2000 km: about 0.41 and 0.35 times the root of the index.
  EXPECT_NEAR(shortLuf / std::sqrt(aMid), 0.41, 0.005);
  EXPECT_NEAR(mediumLuf / std::sqrt(aMid), 0.35, 0.005);

  path.pathAngle = Store(0.62784);
  path.nearLat = path.nearLon = path.farLat = path.farLon = std::numeric_limits<float>::quiet_NaN();
  const Stored atFourThousand = ComputeLuf(path, sun, 9);
  EXPECT_TRUE(std::isfinite(atFourThousand));
  // The medium and long geometry factors meet at 0.62784: both are 0.5175.
  EXPECT_NEAR(atFourThousand / std::sqrt(aMid), 0.5175, 0.5e-4);
}

// A midpoint in polar night has the index 1e-13, and the short path the lower limit of 1 MHz.
TEST(ComputeLuf, PolarNightMidpointGivesTheLowerLimit) {
  PathGeometry path = ComputePathGeometry(Rad(29), Rad(98), Rad(35), Rad(90));
  path.midLat = Rad(-80);
  const SolarPosition juneSun = SunAt(172, 12, 0, 88);
  EXPECT_EQ(AbsorptionIndex(path.midLat, path.midLon, juneSun, 6), Store(1e-13));
  EXPECT_EQ(ComputeLuf(path, juneSun, 6), 1.0f);
}

// The winter factor, seen as the ratio of one point's index in a winter month to the same
// point and sun in another month: 1.825 at 60 degrees in the hemisphere's winter, 1 elsewhere.
TEST(AbsorptionIndex, WinterFactor) {
  struct Case {
    float latDeg, winterMonth, otherMonth;
    double factor;
  };
  const Case cases[] = {
      {60, 1, 3, 1.825},  {60, 12, 3, 1.825}, {-60, 6, 3, 1.825}, {-60, 7, 3, 1.825},
      {60, 6, 3, 1},      {-60, 1, 3, 1},     {29, 1, 3, 1},      {-29, 6, 3, 1},
      {45, 1, 3, 1.4125}, {30, 12, 4, 1},     {90, 1, 3, 1},
  };
  for (const Case& c : cases) {
    // The sun straight above the point's meridian, at a declination that keeps it in daylight.
    const Stored lat = Rad(c.latDeg);
    const SolarPosition sun{Store(Ext(lat) * 0.5), 0.3f};
    const double ratio = double{AbsorptionIndex(lat, 0.3f, sun, c.winterMonth)} /
                         double{AbsorptionIndex(lat, 0.3f, sun, c.otherMonth)};
    EXPECT_NEAR(ratio, c.factor, 2e-6) << c.latDeg << " in month " << c.winterMonth;
  }
}

// At night (the sun more than 1.8 rad from the zenith) the index is the noon value over 100,
// whatever the hour; at noon the present and noon zenith angles agree.
TEST(AbsorptionIndex, NightIsTheNoonValueOverOneHundred) {
  for (float latDeg : {-50.0f, -10.0f, 0.0f, 25.0f, 60.0f}) {
    const Stored lat = Rad(latDeg);
    const SolarPosition noon{0.2f, 1.0f};
    const Stored noonIndex = AbsorptionIndex(lat, 1.0f, noon, 3);
    const Stored midnightIndex = AbsorptionIndex(lat, 1.0f, SolarPosition{0.2f, 4.1416f}, 3);
    EXPECT_NEAR(midnightIndex, noonIndex / 100, noonIndex * 1e-7) << latDeg;
    for (float sunLon : {3.84f, 4.44f}) {
      EXPECT_EQ(AbsorptionIndex(lat, 1.0f, SolarPosition{0.2f, sunLon}, 3), midnightIndex)
          << latDeg << " " << sunLon;
    }
  }
}

// The latitude exponent and the diurnal half-exponent are tables in latitude whose rows meet
// (nearly) at their boundaries, so the index barely moves across them.
TEST(AbsorptionIndex, NearlyContinuousAcrossTheLatitudeTables) {
  const double boundariesRad[] = {0.45, 0.87, 1.15, 18 / 57.2958, 24 / 57.2958};
  for (double boundary : boundariesRad) {
    const Stored below = Store(boundary - 1e-4);
    const Stored above = Store(boundary + 1e-4);
    // A sun a little off the meridian, so that the diurnal exponent counts.
    const SolarPosition sun{Store(boundary * 0.6), 0.5f};
    const double low = AbsorptionIndex(below, 0.3f, sun, 3);
    const double high = AbsorptionIndex(above, 0.3f, sun, 3);
    EXPECT_NEAR(high / low, 1, 0.01) << boundary;
  }
}

}  // namespace
}  // namespace wavco
