#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestSupport.h"
#include "model/Muf.h"

namespace wavco {
namespace {

using test::Deg;
using test::Rad;

PredictionSettings Moment(float month, float day, float hour, float sunspotNumber) {
  PredictionSettings settings;
  settings.month = month;
  settings.day = day;
  settings.hourUtc = hour;
  settings.minuteUtc = 0;
  settings.sunspotNumber = sunspotNumber;
  return settings;
}

// The worked example from 29 N 98 W to 40.7 N 74 W on 15 June, R = 100. Tolerances are half a
// unit of the last digit given.
TEST(ComputeMuf, WorkedOneHopPath) {
  const PathGeometry path = ComputePathGeometry(Rad(29), Rad(98), Rad(40.7f), Rad(74));
  EXPECT_NEAR(path.pathAngle, 0.3979, 0.5e-4);
  const PredictionSettings june = Moment(6, 15, 18, 100);
  const MufPlan plan = PlanMuf(path, june);
  ASSERT_EQ(plan.points.size(), 1u);
  const MufControlPoint& point = plan.points[0];
  EXPECT_NEAR(Deg(point.lat), 35.44, 0.005);
  EXPECT_NEAR(Deg(point.lon), 86.87, 0.005);
  EXPECT_NEAR(Deg(point.geomagLat), 46.5, 0.05);
  EXPECT_FALSE(point.polar);
  EXPECT_EQ(point.fieldTermMhz, 0.0f);
  EXPECT_NEAR(plan.hopFactor, 2.920, 0.5e-3);
  EXPECT_NEAR(point.dayLengthHours, 17.44, 0.005);

  struct Case {
    float month, hour, sunspotNumber;
    double ionization, ionizationTolerance, muf;
  };
  const Case cases[] = {
      // The text's 0.4935 is 0.4934489 rounded twice (to 0.49345, then up): float steps,
      // extended and double evaluation all give 0.4934489, so one unit of the last digit.
      {6, 18, 100, 0.4935, 1e-4, 27.63},   // day
      {6, 6, 100, 0.0886, 0.5e-4, 19.49},  // night
      {12, 6, 10, -1, 0, 8.27},            // December night, low activity
  };
  for (const Case& c : cases) {
    const PredictionSettings settings = Moment(c.month, 15, c.hour, c.sunspotNumber);
    EXPECT_NEAR(ComputeMuf(path, settings), c.muf, 0.005) << c.month << " " << c.hour;
    if (c.ionization >= 0) {
      const ControlPointMuf at = ComputeControlPointMuf(plan, point, settings);
      EXPECT_NEAR(at.ionization, c.ionization, c.ionizationTolerance) << c.hour;
      // Local mean time: UTC less the west longitude in hours.
      EXPECT_NEAR(at.localTimeHours, c.hour - Deg(point.lon) / 15, 1e-4) << c.hour;
    }
  }
}

TEST(ComputeMuf, IdenticalEnds) {
  const PathGeometry path = ComputePathGeometry(Rad(29), Rad(98), Rad(29), Rad(98));
  const PredictionSettings june = Moment(6, 15, 18, 100);
  const MufPlan plan = PlanMuf(path, june);
  ASSERT_EQ(plan.points.size(), 1u);
  EXPECT_EQ(plan.points[0].lat, Rad(29));
  EXPECT_EQ(plan.points[0].lon, Rad(98));
  EXPECT_NEAR(plan.hopFactor, 1, 1e-6);
  EXPECT_NEAR(ComputeMuf(path, june), 9.00, 0.005);
}

// Three hops to London: the second and third control points are polar, the second lowest.
TEST(ComputeMuf, WorkedThreeHopPathWithPolarBlend) {
  const PathGeometry path = ComputePathGeometry(Rad(29), Rad(98), Rad(51.5f), Rad(0.1f));
  const PredictionSettings june = Moment(6, 15, 18, 100);
  const MufPlan plan = PlanMuf(path, june);
  ASSERT_EQ(plan.points.size(), 3u);
  EXPECT_FALSE(plan.points[0].polar);
  EXPECT_TRUE(plan.points[1].polar);
  EXPECT_TRUE(plan.points[2].polar);
  Stored values[3];
  for (int i = 0; i < 3; ++i) {
    values[i] = ComputeControlPointMuf(plan, plan.points[i], june).mufMhz;
  }
  EXPECT_LT(values[1], values[0]);
  EXPECT_LT(values[1], values[2]);
  const Stored muf = ComputeMuf(path, june);
  EXPECT_EQ(muf, values[1]);
  EXPECT_NEAR(muf, 23.09, 0.005);
}

// The number of hops follows the path angle; the points lie at the odd fractions 1/2n, 3/2n, ...
TEST(PlanMuf, ControlPointsPerHop) {
  struct Case {
    float pathAngle;
    std::size_t points;
  };
  const Case cases[] = {
      {1e-5f, 1},
      {0.5f, 1},
      {Store(0.62784), 1},  // the float lies below 4000 km
      {std::nextafter(Store(0.62784), 1.0f), 2},
      {1.2556f, 2},
      {1.2557f, 3},
      {Store(3.1392), 5},  // the float lies below 5 hops' length
      {std::nextafter(Store(3.1392), 4.0f), 6},
      {3.1416f, 6},
  };
  for (const Case& c : cases) {
    PathGeometry path = ComputePathGeometry(0.3f, 1.0f, 0.3f, 1.0f);
    path.pathAngle = c.pathAngle;
    path.bearing = 1.0f;
    const MufPlan plan = PlanMuf(path, Moment(3, 1, 0, 50));
    ASSERT_EQ(plan.points.size(), c.points) << c.pathAngle;
    const Extended n = Ext(plan.hops);
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
      const Stored along = Store((2 * static_cast<Extended>(i) + 1) * Ext(c.pathAngle) / (2 * n));
      const SpherePoint expected = GreatCircleDirect(0.3f, 1.0f, along, 1.0f);
      EXPECT_NEAR(plan.points[i].lat, expected.lat, 1e-6) << c.pathAngle << " point " << i;
      EXPECT_NEAR(std::remainder(double{plan.points[i].lon} - double{expected.lon}, double{TwoPi}),
                  0, 1e-6)
          << c.pathAngle << " point " << i;
    }
  }
}

// Only an end outside the latitude range, at a pole, makes a longer path: from the south pole
// to a latitude of 1e30 rad (a file's 9E99 degrees) the path angle is 1e30. It has six hops
// like the longest real path, so the control points can be counted (they never ended).
TEST(PlanMuf, APathLongerThanTheSphereAllowsHasSixHops) {
  for (const float latitudeRad : {1e30f, -1e30f, 20.0f}) {
    const PathGeometry path = ComputePathGeometry(-HalfPi, 0, latitudeRad, 1);
    const MufPlan plan = PlanMuf(path, Moment(3, 1, 0, 50));
    EXPECT_LE(plan.points.size(), 6u) << latitudeRad;
    const float mufMhz = ComputeMuf(plan, Moment(3, 1, 12, 50));
    EXPECT_TRUE(mufMhz >= 2 && mufMhz <= 50) << latitudeRad << ": " << mufMhz;
  }
}

// The trans-equatorial factor: 1.2 for ends in opposite hemispheres, 1.1 with an end on the
// equator, 1 in one hemisphere. The latitude factor: 0.8 beyond 45 degrees, 1 below.
TEST(PlanMuf, HemisphereAndLatitudeFactors) {
  struct Case {
    float lat1, lat2;
    double hemisphere;
  };
  const Case cases[] = {{30, 40, 1},  {-30, -40, 1}, {30, -40, 1.2}, {-30, 40, 1.2},
                        {0, 40, 1.1}, {30, 0, 1.1},  {0, 0, 1.1}};
  for (const Case& c : cases) {
    const MufPlan plan =
        PlanMuf(ComputePathGeometry(Rad(c.lat1), 0, Rad(c.lat2), 0.1f), Moment(3, 1, 0, 50));
    EXPECT_NEAR(static_cast<double>(plan.hemisphereFactor), c.hemisphere, 1e-15)
        << c.lat1 << " " << c.lat2;
  }
  for (float lat : {-60.0f, -46.0f, 46.0f, 80.0f}) {
    const MufPlan plan =
        PlanMuf(ComputePathGeometry(Rad(lat), 1, Rad(lat), 1), Moment(3, 1, 0, 50));
    EXPECT_NEAR(static_cast<double>(plan.points[0].latitudeFactor), 0.8, 1e-15) << lat;
  }
  for (float lat : {-44.0f, 0.0f, 44.0f}) {
    const MufPlan plan =
        PlanMuf(ComputePathGeometry(Rad(lat), 1, Rad(lat), 1), Moment(3, 1, 0, 50));
    EXPECT_EQ(plan.points[0].latitudeFactor, 1) << lat;
  }
}

// Near midsummer at high latitude the guarded arc cosine keeps the day just short of 24 hours.
TEST(PlanMuf, MidsummerDayLength) {
  const MufPlan plan =
      PlanMuf(ComputePathGeometry(Rad(80), Rad(20), Rad(80), Rad(20)), Moment(6, 15, 0, 50));
  EXPECT_FALSE(plan.points[0].polarNight);
  EXPECT_NEAR(plan.points[0].dayLengthHours, 23.989, 0.5e-3);
}

// In polar night Q = 0 and L = 0: before the blend the point's MUF is (F + sqrt 6) times the
// sunspot factor, times 1 - 0.1 exp(-8), and the hemisphere and latitude factors.
TEST(PlanMuf, PolarNightHasNoIonization) {
  const PathGeometry path = ComputePathGeometry(Rad(85), Rad(100), Rad(85), Rad(100));
  const PredictionSettings december = Moment(12, 15, 3, 80);
  const MufPlan plan = PlanMuf(path, december);
  const MufControlPoint& point = plan.points[0];
  ASSERT_TRUE(point.polarNight);
  ASSERT_TRUE(point.polar);
  EXPECT_EQ(point.dayLengthHours, 0.0f);
  const ControlPointMuf at = ComputeControlPointMuf(plan, point, december);
  EXPECT_EQ(at.ionization, 0.0f);
  const double beforeBlend = (point.fieldTermMhz + std::sqrt(6.0)) * (1 + 80 / 250.0) *
                             (1 - 0.1 * std::exp(-8.0)) * 1.0 * 0.8;
  const double expected =
      plan.hopFactor *
      PolarMufBlend(point.blend, static_cast<float>(beforeBlend), at.localTimeHours, december);
  EXPECT_NEAR(at.mufMhz, expected, 1e-5 * expected);
}

// A control point whose southern polar term drives the blend to 0 gives the lower limit.
TEST(ComputeMuf, LimitsTwoAndFifty) {
  const PathGeometry south = ComputePathGeometry(Rad(-70), Rad(-140), Rad(-70), Rad(-140));
  PredictionSettings may = Moment(5, 15, 20, 0);
  const MufPlan plan = PlanMuf(south, may);
  EXPECT_EQ(ComputeControlPointMuf(plan, plan.points[0], may).mufMhz, 0.0f);
  EXPECT_EQ(ComputeMuf(south, may), 2.0f);
  // No control point at all (a path angle that is not a number) leaves the start value of
  // 100, limited to 50.
  PathGeometry broken = south;
  broken.pathAngle = std::nanf("");
  EXPECT_EQ(ComputeMuf(broken, may), 50.0f);
}

// A plan built once serves every hour of the chart with the same bits as a fresh computation,
// and a plan for another date or sunspot number is not used.
TEST(ComputeMuf, PlanGivesTheSameBitsAsAFreshComputation) {
  const PathGeometry paths[] = {
      ComputePathGeometry(Rad(29), Rad(98), Rad(51.5f), Rad(0.1f)),
      ComputePathGeometry(Rad(-33.9f), Rad(-151.2f), Rad(64.8f), Rad(147.7f)),
      ComputePathGeometry(Rad(-70), Rad(-140), Rad(35), Rad(-139)),
  };
  for (const PathGeometry& path : paths) {
    PredictionSettings settings = Moment(11, 3, 0, 120);
    settings.minuteUtc = 30;
    const MufPlan plan = PlanMuf(path, settings);
    for (float hour = 0; hour < 24; ++hour) {
      settings.hourUtc = hour;
      EXPECT_EQ(ComputeMuf(plan, settings), ComputeMuf(path, settings)) << hour;
    }
    PredictionSettings other = settings;
    other.day = 20;
    EXPECT_EQ(ComputeMuf(plan, other), ComputeMuf(path, other));
    other = settings;
    other.sunspotNumber = 10;
    EXPECT_EQ(ComputeMuf(plan, other), ComputeMuf(path, other));
  }
}

}  // namespace
}  // namespace wavco
