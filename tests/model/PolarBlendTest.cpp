#include <gtest/gtest.h>

#include <cmath>

#include "model/PolarBlend.h"

namespace wavco {
namespace {

PredictionSettings Noon(float month, float sunspotNumber) {
  PredictionSettings settings;
  settings.month = month;
  settings.day = 15;
  settings.hourUtc = 12;
  settings.minuteUtc = 0;
  settings.sunspotNumber = sunspotNumber;
  return settings;
}

// The high-latitude term P is not returned; it follows from the result r, the weights and f:
// r^2 / 2.85^2 = f^2 wn / 8.12 + 0.66 wp P.
double HighLatitudeTerm(double result, double f, const PolarBlendBasis& basis) {
  return (result * result / (2.85 * 2.85) - f * f * basis.ordinaryWeight / 8.12) /
         (0.66 * basis.polarWeight);
}

// The worked examples (f = 10 MHz, R = 100, 15th of the month at 12:00 UTC). Tolerances are
// half a unit of the last digit given; P comes back through the stored result, to a few 1e-5.
TEST(PolarMufBlend, WorkedExamples) {
  struct Case {
    float localTime, lat, lon, geomagLat, month;
    double wp, wpTolerance, p, result, resultTolerance;
  };
  const Case cases[] = {
      {12, 1.1345f, 1.7453f, 1.2217f, 6, 0.6878, 0.5e-4, 6.748, 7.491, 0.5e-3},  // north
      {3, -1.1345f, 5.0f, -1.2217f, 6, 0.9233, 0.5e-4, 3.108, 4.801, 0.5e-3},    // south
      {3, -1.1345f, 5.0f, -1.2217f, 1, 0.9233, 0.5e-4, 5.286, 5.816, 0.5e-3},    // January
      {12, 1.1345f, 1.7453f, 0.96f, 6, 0.0005, 0.5e-4, 0, 9.99994, 0.5e-5},      // threshold
  };
  for (const Case& c : cases) {
    const PredictionSettings settings = Noon(c.month, 100);
    const PolarBlendBasis basis = PreparePolarBlend(c.lat, c.lon, c.geomagLat, 100);
    const Stored result = PolarMufBlend(10, c.localTime, c.lat, c.lon, c.geomagLat, settings);
    EXPECT_NEAR(basis.polarWeight, c.wp, c.wpTolerance) << c.geomagLat << " " << c.month;
    EXPECT_NEAR(result, c.result, c.resultTolerance) << c.geomagLat << " " << c.month;
    if (c.p != 0) {
      EXPECT_NEAR(HighLatitudeTerm(result, 10, basis), c.p, 0.6e-3) << c.geomagLat;
    }
    // From a prepared basis the blend is the same to the bit.
    EXPECT_EQ(PolarMufBlend(basis, 10, c.localTime, settings), result);
  }
}

// With no polar weight the blend continues the ordinary MUF: f x 2.85 / sqrt(8.12).
TEST(PolarMufBlend, ZeroWeightGivesTheOrdinaryMuf) {
  PolarBlendBasis basis = PreparePolarBlend(1.1345f, 1.7453f, 1.2217f, 100);
  basis.polarWeight = 0;
  basis.ordinaryWeight = 1;
  EXPECT_NEAR(PolarMufBlend(basis, 10, 12, Noon(6, 100)), 10.0015, 0.5e-4);
}

// Where the southern term is so negative that the quantity under the root is negative, the
// quantity counts as 0; and a zero sine of the magnetic angle gives the signed root's limit 0.
TEST(PolarMufBlend, SouthernEdgesGiveNumbers) {
  PredictionSettings may = Noon(5, 0);
  may.hourUtc = 0;
  EXPECT_EQ(PolarMufBlend(2, 0, -1.55f, 1.25f, -1.5f, may), 0.0f);

  const PolarBlendBasis straight = PreparePolarBlend(-1.1345f, 1.20430398f, -1.2217f, 100);
  ASSERT_EQ(straight.magneticAngle, 0.0f);
  EXPECT_EQ(straight.sineOfAngle, 0.0f);
  EXPECT_EQ(straight.signedRoot, 0);
  const Stored result = PolarMufBlend(straight, 10, 3, Noon(6, 100));
  EXPECT_TRUE(std::isfinite(result));
  EXPECT_GT(result, 0.0f);
}

}  // namespace
}  // namespace wavco
