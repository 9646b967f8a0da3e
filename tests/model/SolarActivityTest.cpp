#include <gtest/gtest.h>

#include <cmath>

#include "model/SolarActivity.h"

namespace wavco {
namespace {

TEST(SolarActivity, ConversionTables) {
  const float sunspots[] = {0, 50, 100, 150, 300};
  const float fluxes[] = {64, 102, 145, 193, 362};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(FluxFromSunspotNumber(sunspots[i]), fluxes[i]) << sunspots[i];
  }
  const float typed[] = {64, 70, 100, 150, 362};
  const float numbers[] = {0, 9, 47, 105, 300};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(SunspotNumberFromFlux(typed[i]), numbers[i]) << typed[i];
  }
}

// The conversions invert each other only up to the rounding, and the accepted ranges (R 0 to
// 300, flux 64 to 362) map onto each other end to end; every result is a whole number.
TEST(SolarActivity, RoundTripsAndRanges) {
  EXPECT_EQ(FluxFromSunspotNumber(SunspotNumberFromFlux(64)), 64.0f);
  EXPECT_EQ(FluxFromSunspotNumber(1), 64.0f);
  for (float r = 0; r <= 300; r += 0.5f) {
    const float flux = FluxFromSunspotNumber(r);
    ASSERT_EQ(flux, std::floor(flux)) << r;
    ASSERT_GE(flux, 64.0f) << r;
    ASSERT_LE(flux, 362.0f) << r;
    // Back and forth moves the sunspot number by less than the flux's rounding allows.
    ASSERT_LE(std::fabs(SunspotNumberFromFlux(flux) - r), 1.5f) << r;
  }
  for (float flux = 64; flux <= 362; flux += 0.25f) {
    const float r = SunspotNumberFromFlux(flux);
    ASSERT_EQ(r, std::floor(r)) << flux;
    ASSERT_GE(r, 0.0f) << flux;
    ASSERT_LE(r, 300.0f) << flux;
  }
}

// Below the relation's least flux (about -85.13) the root has no argument; it counts as 0,
// giving the sunspot number at the least flux, which the values just above it approach.
TEST(SolarActivity, FluxBelowTheRelationsMinimum) {
  EXPECT_EQ(SunspotNumberFromFlux(-100), -409.0f);
  EXPECT_EQ(SunspotNumberFromFlux(-1e30f), -409.0f);
  EXPECT_GT(SunspotNumberFromFlux(-85.0f), -409.0f);
  EXPECT_LT(SunspotNumberFromFlux(-85.0f), -390.0f);
  EXPECT_LT(SunspotNumberFromFlux(63), 0.0f);
}

}  // namespace
}  // namespace wavco
