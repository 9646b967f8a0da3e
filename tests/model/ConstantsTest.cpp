#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/Constants.h"

namespace wavco {
namespace {

// The constants are folded at compile time; each must be the float that the extended-precision
// expression gives at run time. volatile keeps the compiler from folding the reference.
TEST(Constants, AreTheStoredValuesOfTheirExtendedExpressions) {
  volatile Extended pi = Ext(Store(3.14159));
  volatile Extended ten = 10;
  EXPECT_EQ(ModelPi, 3.14159f);
  EXPECT_EQ(TwoPi, Store(2 * pi));
  EXPECT_EQ(HalfPi, Store(pi / 2));
  EXPECT_EQ(DegToRad, Store(pi / 180));
  EXPECT_EQ(RadToDeg, Store(180 / pi));
  EXPECT_EQ(Ln10, Store(std::log(static_cast<Extended>(ten))));
  EXPECT_EQ(AcsClamp, 0.999999f);
  // The values other layers rely on: 90 degrees converts to just above HalfPi.
  EXPECT_FLOAT_EQ(HalfPi, 1.570795f);
  EXPECT_GT(Store(90 * Ext(DegToRad)), HalfPi);
}

// Samples of the text; the tolerance is half a unit of the last digit given. The samples are the
// extended-precision values (ACS(-AcsClamp) is 3.14017275 before it is stored), so near 3.14
// the stored float may lie another half float step (1.2e-7) away.
TEST(Acs, ReproducesTheSampleValues) {
  struct Case {
    Stored x;
    double expected;
    double tolerance;
  };
  const Case cases[] = {
      {0.0f, 1.5708, 0.5e-4},
      {0.5f, 1.0472, 0.5e-4},
      {AcsClamp, 0.0014272, 0.5e-7},
      {-AcsClamp, 3.1401728, 0.5e-7 + 1.2e-7},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ACS(c.x), c.expected, c.tolerance) << "x = " << c.x;
  }
}

TEST(Acs, GivesTheLimitValuesAtPlusAndMinusOne) {
  const Extended quarterTurn = std::atan(std::numeric_limits<Extended>::infinity());
  EXPECT_EQ(ACS(1.0f), Store(1.5708 - quarterTurn));
  EXPECT_EQ(ACS(-1.0f), Store(1.5708 + quarterTurn));
  EXPECT_NEAR(ACS(1.0f), 3.67e-6, 0.005e-6);
  EXPECT_NEAR(ACS(-1.0f), 3.1415963, 0.5e-7);
}

TEST(Acs, ClampsArgumentsBeyondOneAndStoresTheClampBack) {
  EXPECT_EQ(ACS(1.5f), ACS(AcsClamp));
  EXPECT_EQ(ACS(-7.0f), ACS(-AcsClamp));
  Stored above = std::nextafter(1.0f, 2.0f);
  EXPECT_EQ(GuardedAcs(above), ACS(AcsClamp));
  EXPECT_EQ(above, AcsClamp);
  Stored below = -1.25f;
  EXPECT_EQ(GuardedAcs(below), ACS(-AcsClamp));
  EXPECT_EQ(below, -AcsClamp);
  // Exactly 1 is not replaced.
  Stored one = 1.0f;
  EXPECT_EQ(GuardedAcs(one), ACS(1.0f));
  EXPECT_EQ(one, 1.0f);
}

// 1.5708 exceeds half of pi, so the arc cosine stays inside (0, 3.1416) over the whole interval,
// the limit values at +-1 included, and it never increases with x.
TEST(Acs, StaysStrictlyInsideZeroToPiAndIsMonotone) {
  Stored previous = 4;
  for (int i = -2000; i <= 2000; ++i) {
    const Stored x = Store(i / 2000.0L);
    const Stored value = ACS(x);
    EXPECT_GT(value, 0.0f) << x;
    EXPECT_LT(value, 3.1416f) << x;
    EXPECT_LE(value, previous) << x;
    previous = value;
  }
}

}  // namespace
}  // namespace wavco
