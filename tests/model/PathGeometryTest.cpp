#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestSupport.h"
#include "model/PathGeometry.h"

namespace wavco {
namespace {

using test::Deg;
using test::Rad;

// The worked path; tolerances are half a unit of the last digit given.
TEST(PathGeometry, WorkedPathFromTexasToLondon) {
  const PathGeometry path = ComputePathGeometry(Rad(29), Rad(98), Rad(51.5f), Rad(0.1f));
  EXPECT_EQ(path.end1Lat, Rad(29));
  EXPECT_EQ(path.end1Lon, Rad(98));
  EXPECT_EQ(path.end2Lat, Rad(51.5f));
  EXPECT_EQ(path.end2Lon, Rad(0.1f));
  EXPECT_NEAR(path.pathAngle, 1.2613, 0.5e-4);
  EXPECT_NEAR(path.pathAngle * 6371, 8036, 0.5);
  EXPECT_NEAR(Deg(path.bearing), 40.3, 0.05);
  EXPECT_NEAR(Deg(path.midLat), 51.7, 0.05);
  EXPECT_NEAR(Deg(path.midLon), 60.0, 0.05);
  EXPECT_NEAR(Deg(path.nearLat), 35.7, 0.05);
  EXPECT_NEAR(Deg(path.nearLon), 90.8, 0.05);
  EXPECT_NEAR(Deg(path.farLat), 54.4, 0.05);
  EXPECT_NEAR(Deg(path.farLon), 14.2, 0.05);
}

TEST(PathGeometry, CoincidentEndsGetTheSmallestAngleAndTheMidpointAtEnd1) {
  struct Case {
    Stored lat1, lon1, lat2, lon2;
  };
  const Case cases[] = {
      {Rad(29), Rad(98), Rad(29), Rad(98)},
      {Rad(29), Rad(98), Store(Ext(Rad(29)) + 0.000009), Store(Ext(Rad(98)) - 0.000009)},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const PathGeometry path = ComputePathGeometry(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_EQ(path.pathAngle, 9.9999997e-06f);
    EXPECT_EQ(path.bearing, 0.0f);
    EXPECT_EQ(path.midLat, c.lat1);
    EXPECT_EQ(path.midLon, c.lon1);
  }
}

// Just over 0.00001 apart in one coordinate the general formulas run, and the cosine of the
// angle may round above 1 (guarded: 0.0014272) or to exactly 1 (the limit of ACS(1)).
TEST(GreatCircleInverse, NearlyCoincidentPointsTakeTheGeneralFormulas) {
  const Stored lat60 = Rad(60);
  EXPECT_EQ(GreatCircleInverse(lat60, Rad(98), Store(Ext(lat60) + 0.000011), Rad(98)).angle,
            ACS(AcsClamp));
  EXPECT_NEAR(ACS(AcsClamp), 0.0014272, 0.5e-7);
  const Stored lat80s = Rad(-80);
  EXPECT_EQ(GreatCircleInverse(lat80s, Rad(98), Store(Ext(lat80s) + 0.000011), Rad(98)).angle,
            ACS(1));
}

TEST(GreatCircleInverse, PoleRules) {
  // End 1 at a pole: the angle is the colatitude of end 2 and the bearing due south or north.
  const GreatCirclePath fromNorth = GreatCircleInverse(Rad(90), Rad(10), Rad(29), Rad(98));
  EXPECT_EQ(fromNorth.angle, Store(Ext(HalfPi) - Ext(Rad(29))));
  EXPECT_EQ(fromNorth.bearing, ModelPi);
  const GreatCirclePath fromSouth = GreatCircleInverse(Rad(-90), Rad(10), Rad(29), Rad(98));
  EXPECT_EQ(fromSouth.angle, Store(Ext(Rad(29)) + Ext(HalfPi)));
  EXPECT_EQ(fromSouth.bearing, 0.0f);
  // End 2 at a pole takes the general formulas: the colatitude, heading north.
  const GreatCirclePath toNorth = GreatCircleInverse(Rad(29), Rad(98), Rad(90), Rad(10));
  EXPECT_NEAR(toNorth.angle, double{HalfPi} - double{Rad(29)}, 1e-5);
  // Due north, to within the float arc cosine of a cosine near 1.
  EXPECT_LT(toNorth.bearing, 0.005);
}

// Both ends at one pole, whatever the longitudes: treated as coincident rather than given the
// tiny negative angle of the pole rule (90 degrees converts to just above HalfPi).
TEST(GreatCircleInverse, BothEndsAtTheSamePoleAreCoincident) {
  const Stored north = Rad(90);
  const Stored south = Rad(-90);
  const GreatCirclePath cases[] = {
      GreatCircleInverse(north, Rad(10), north, Rad(-120)),
      GreatCircleInverse(south, Rad(10), south, Rad(170)),
      GreatCircleInverse(HalfPi, 0, north, 1),
  };
  for (const GreatCirclePath& path : cases) {
    EXPECT_EQ(path.angle, 9.9999997e-06f);
    EXPECT_EQ(path.bearing, 0.0f);
  }
  // Opposite poles stay a half turn apart.
  EXPECT_NEAR(GreatCircleInverse(north, 0, south, 0).angle, 3.14159, 1e-5);
}

TEST(GreatCircleInverse, BearingsOnMeridiansAndTheEquator) {
  struct Case {
    Stored lat1, lon1, lat2, lon2;
    double bearingDeg, tolerance;
  };
  const Case cases[] = {
      {Rad(29), Rad(98), Rad(51.5f), Rad(98), 359.76, 0.005},  // north on one meridian
      {Rad(29), Rad(98), Rad(-10), Rad(98), 180.17, 0.005},    // south on one meridian
      {0, 0, 0, Rad(90), 270, 0.05},                           // due west
      {0, 0, 0, Rad(-90), 90, 0.05},                           // due east
  };
  for (const Case& c : cases) {
    const GreatCirclePath path = GreatCircleInverse(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_NEAR(Deg(path.bearing), c.bearingDeg, c.tolerance);
  }
  // The points of a meridian path keep the meridian to within the model's rounding, which is
  // coarse here: ACS's 1.5708 exceeds pi/2 by 3.7e-6, so the cosine of the longitude difference
  // falls short of 1 by a few 1e-6, and its arc cosine is a few 1e-3.
  const PathGeometry north = ComputePathGeometry(Rad(29), Rad(98), Rad(51.5f), Rad(98));
  EXPECT_NEAR(north.midLon, Rad(98), 0.003);
  EXPECT_NEAR(Deg(north.midLat), 40.25, 0.01);
}

TEST(GreatCircleInverse, AntipodalEndsGiveAHalfTurnAndSomeValidBearing) {
  struct Case {
    Stored lat1, lon1, lat2, lon2;
    double angle, tolerance;
  };
  const Case cases[] = {
      // Exactly opposite: the cosine rounds to -1, the limit of the arc cosine.
      {Rad(29), Rad(98), Rad(-29), Rad(-82), 3.1415963, 0.5e-7},
      {0, 0, 0, Rad(180), 3.1416, 0.5e-4},
      // Nearly opposite: the cosine rounds below -1 and is guarded.
      {Rad(60), Rad(98), Store(-Ext(Rad(60)) + 0.00002), Rad(-82), 3.14017, 0.5e-5},
  };
  for (const Case& c : cases) {
    const PathGeometry path = ComputePathGeometry(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_NEAR(path.pathAngle, c.angle, c.tolerance);
    EXPECT_GE(path.bearing, 0.0f);
    EXPECT_LE(path.bearing, TwoPi);
    for (Stored value :
         {path.midLat, path.midLon, path.nearLat, path.nearLon, path.farLat, path.farLon}) {
      EXPECT_TRUE(std::isfinite(value));
    }
  }
}

// The float nearest 0.62784 lies below it and gets no near and far points; the next one up
// gets them. From the north pole the points run down the meridian of end 1.
TEST(PathGeometry, NearAndFarPointsFromFourThousandKilometres) {
  const PathGeometry below = ComputePathGeometry(HalfPi, 0.5f, 0.942955077f, 1.0f);
  EXPECT_EQ(below.pathAngle, 0.62783998f);
  EXPECT_EQ(below.nearLat, 0.0f);
  EXPECT_EQ(below.farLat, 0.0f);

  const PathGeometry above = ComputePathGeometry(HalfPi, 0.5f, 0.942955017f, 1.0f);
  EXPECT_EQ(above.pathAngle, 0.62784004f);
  EXPECT_EQ(above.bearing, ModelPi);
  EXPECT_EQ(above.nearLat, Store(Ext(HalfPi) - Ext(Store(0.15696))));
  EXPECT_EQ(above.farLat, Store(Ext(HalfPi) - Ext(Store(Ext(above.pathAngle) - 0.15696))));
  for (Stored lon : {above.midLon, above.nearLon, above.farLon}) {
    EXPECT_EQ(lon, 0.5f);
  }
}

TEST(GreatCircleDirect, SpecialCasesAndLongitudeFolding) {
  // No movement at or below 0.00001.
  const SpherePoint still = GreatCircleDirect(0.3f, 1.0f, Store(0.00001), 1.0f);
  EXPECT_EQ(still.lat, 0.3f);
  EXPECT_EQ(still.lon, 1.0f);
  // From the poles along the meridian of the start, whatever the bearing.
  const SpherePoint down = GreatCircleDirect(HalfPi, 2.0f, 0.5f, 1.0f);
  EXPECT_EQ(down.lat, Store(Ext(HalfPi) - 0.5));
  EXPECT_EQ(down.lon, 2.0f);
  const SpherePoint up = GreatCircleDirect(-HalfPi, 2.0f, 0.5f, 1.0f);
  EXPECT_EQ(up.lat, Store(0.5 - Ext(HalfPi)));
  EXPECT_EQ(up.lon, 2.0f);

  const Stored west = Store(Ext(HalfPi) * 3);
  const Stored east = HalfPi;
  struct Case {
    Stored lon1, bearing;
    double lon;
  };
  const Case cases[] = {
      {3.0f, west, 3.5},                 // past 180 degrees west: not folded
      {6.0f, west, 6.5 - Ext(TwoPi)},    // past TwoPi: folded back
      {-6.0f, east, -6.5 + Ext(TwoPi)},  // past -TwoPi: folded back
      {0.0f, east, -0.5},                // east is negative
  };
  for (const Case& c : cases) {
    const SpherePoint point = GreatCircleDirect(0, c.lon1, 0.5f, c.bearing);
    EXPECT_NEAR(point.lat, 0, 1e-3) << c.lon1;
    EXPECT_NEAR(point.lon, c.lon, 2e-3) << c.lon1;
  }
}

// Inverse and direct agree: moving the path angle along the bearing reaches end 2.
TEST(GreatCircleDirect, ReachesTheOtherEndOfAPath) {
  struct Case {
    float lat1, lon1, lat2, lon2;
  };
  const Case cases[] = {{29, 98, 51.5f, 0.1f},
                        {-33.9f, -151.2f, 40.7f, 74},
                        {10, -170, -20, 170},
                        {0, 0, 45, -120},
                        {70, 20, 65, 160}};
  for (const Case& c : cases) {
    const GreatCirclePath path =
        GreatCircleInverse(Rad(c.lat1), Rad(c.lon1), Rad(c.lat2), Rad(c.lon2));
    const SpherePoint end = GreatCircleDirect(Rad(c.lat1), Rad(c.lon1), path.angle, path.bearing);
    EXPECT_NEAR(end.lat, Rad(c.lat2), 2e-4) << c.lat1 << " " << c.lon1;
    EXPECT_NEAR(std::remainder(double{end.lon} - double{Rad(c.lon2)}, double{TwoPi}), 0, 2e-4)
        << c.lat1 << " " << c.lon1;
  }
}

}  // namespace
}  // namespace wavco
