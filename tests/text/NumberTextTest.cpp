#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace wavco {
namespace {

struct PlainCase {
  float value;
  const char* text;
};

// Floats are written as the literal whose nearest float is meant; the text shows the exact
// stored value's 16 significant digits.
const PlainCase PlainCases[] = {
    {27.0f, " 27"},
    {1988.0f, " 1988"},
    {-3.5f, "-3.5"},
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {150.5f, " 150.5"},
    {0.5f, " .5"},
    {0.0625f, " .0625"},
    {-0.25f, "-.25"},
    {0.015625f, " .015625"},
    {70.3f, " 70.30000305175781"},
    {0.1f, " .1000000014901161"},  // exactly 16 digits after the point
    {0.05f, " 5.000000074505806E-002"},
    {9.5367431640625e-07f, " 9.5367431640625E-007"},  // 2^-20: 20 digits after the point
    {-1e-5f, "-9.999999747378752E-006"},
    {14.069f, " 14.06900024414062"},  // 14.069000244140625: the half goes to the even digit
    {123456789.0f, " 123456792"},
    {1e15f, " 999999986991104"},         // whole, 15 digits
    {1e16f, " 1.000000027256422E+016"},  // whole, 17 digits
    {1e20f, " 1.000000020040877E+020"},
    {-1e20f, "-1.000000020040877E+020"},
    {std::numeric_limits<float>::max(), " 3.402823466385289E+038"},
    {std::numeric_limits<float>::denorm_min(), " 1.401298464324817E-045"},
    {std::numeric_limits<float>::infinity(), " INF"},
    {-std::numeric_limits<float>::infinity(), "-INF"},
};

TEST(PlainNumberText, Forms) {
  for (const PlainCase& plain : PlainCases) {
    EXPECT_EQ(PlainNumberText(plain.value), plain.text) << "value " << plain.value;
  }
}

}  // namespace
}  // namespace wavco
