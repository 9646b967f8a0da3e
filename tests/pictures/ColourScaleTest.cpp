#include <gtest/gtest.h>

#include "pictures/ColourScale.h"
#include "support/DecodedPng.h"

namespace wavco {
namespace {

// Relative luminance in the units of the 8-bit components, enough to order the colours.
double Lightness(Colour8 c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }

TEST(ColourScale, RunsFromVioletToYellowGettingLighterAllTheWay) {
  EXPECT_EQ(ViridisColour(0), (Colour8{68, 1, 84}));
  EXPECT_EQ(ViridisColour(1), (Colour8{253, 231, 37}));
  EXPECT_EQ(ViridisColour(-3), ViridisColour(0));
  EXPECT_EQ(ViridisColour(7), ViridisColour(1));
  EXPECT_EQ(ViridisColour(std::numeric_limits<double>::quiet_NaN()), ViridisColour(0));
  for (int step = 1; step <= 100; ++step) {
    EXPECT_GT(Lightness(ViridisColour(step / 100.0)), Lightness(ViridisColour((step - 1) / 100.0)))
        << step;
  }
}

TEST(ColourScale, LegendRangeIsRoundAndAtLeastTenWide) {
  struct Case {
    double lowest, highest, low, high;
  };
  const Case cases[] = {
      {5.3, 33.9, 5, 35}, {2, 50, 0, 50},   {10, 10, 5, 15}, {12, 14, 10, 20},
      {2, 3, 0, 10},      {48, 50, 40, 50}, {0, 50, 0, 50},
  };
  for (const Case& c : cases) {
    const ColourRange range = RoundedColourRange(c.lowest, c.highest);
    EXPECT_EQ(range.lowMhz, c.low) << c.lowest << " " << c.highest;
    EXPECT_EQ(range.highMhz, c.high) << c.lowest << " " << c.highest;
  }
  const ColourRange range{5, 35};
  EXPECT_EQ(range.FractionOf(5), 0);
  EXPECT_EQ(range.FractionOf(20), 0.5);
  EXPECT_EQ(range.FractionOf(50), 1);
}

}  // namespace
}  // namespace wavco
