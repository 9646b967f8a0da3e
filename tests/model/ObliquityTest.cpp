#include <gtest/gtest.h>

#include <cmath>

#include "model/Obliquity.h"

namespace wavco {
namespace {

// Tolerances: half a unit of the last digit each value is given with.
TEST(ObliquityFactor, WorkedValues) {
  struct Case {
    float zenithRad;
    double factor, tolerance;
  };
  const Case cases[] = {
      {0.0f, 1, 0},            // secant
      {0.5f, 1.1395, 0.5e-4},  // secant
      {0.73f, 1.342, 0.5e-3},  // last secant
      {0.74f, 5.33, 0.5e-2},   // 2-node rule, past the jump
      {1.0f, 7.25, 0.5e-2},    // 2-node
      {1.5f, 39.4, 0.05},      // 4-node
      {1.57f, 76.7, 0.05},     // 8-node
      {1.7f, 8420, 5},         // 8-node
      {1.8f, 9.6e9, 0.05e9},   // 8-node
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ObliquityFactor(c.zenithRad), c.factor, c.tolerance) << c.zenithRad;
  }
}

// Below 0.73 rad the factor is the secant, one over the stored cosine; it grows with the angle
// everywhere except at the jump where the secant branch ends.
TEST(ObliquityFactor, SecantBranchAndGrowth) {
  for (float chi : {0.1f, 0.3f, 0.6f, 0.7f, 0.73f}) {
    const float cosine = static_cast<float>(std::cos(static_cast<long double>(chi)));
    EXPECT_EQ(ObliquityFactor(chi), static_cast<float>(1 / static_cast<long double>(cosine)));
  }
  float previous = ObliquityFactor(0.74f);
  for (float chi = 0.75f; chi <= 1.8f; chi += 0.01f) {
    const float factor = ObliquityFactor(chi);
    ASSERT_TRUE(std::isfinite(factor)) << chi;
    EXPECT_GT(factor, previous * 0.999f) << chi;
    previous = factor;
  }
}

}  // namespace
}  // namespace wavco
