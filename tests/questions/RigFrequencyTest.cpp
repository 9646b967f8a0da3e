/*
 * Checks how a rig's frequency in whole hertz becomes what the questions work with: a megahertz
 * text, a number, a band and whether the model covers it. The text is cut to the kilohertz, while
 * range and band are judged on the full hertz. So 14350001 reads 14.350 like the band's edge, yet
 * lies in no band.
 */
#include "questions/RigFrequency.h"

#include <gtest/gtest.h>

#include "questions/Options.h"

namespace wavco {
namespace {

// Band and model range are independent: 1999999 Hz is in the 160 m band but 1 Hz below the model,
// so it has a band and an empty freqText.
TEST(RigFrequency, TakesTheModelsRangeAndTheBandsWithTheirEdges) {
  const struct {
    long long hz;
    bool inModel;
    const char* freqText;
    int bandMetres;  // 0: between bands or outside HF
  } cases[] = {
      {14074000, true, "14.074", 20},
      {14074999, true, "14.074", 20},
      {14000000, true, "14.000", 20},
      {14350000, true, "14.350", 20},
      {14350001, true, "14.350", 0},
      {13999999, true, "13.999", 0},
      {10000000, true, "10.000", 0},
      {5351500, true, "5.351", 60},
      {5366500, true, "5.366", 60},
      {5351499, true, "5.351", 0},
      {2000000, true, "2.000", 160},
      {1999999, false, "", 160},
      {1840000, false, "", 160},
      {50000000, true, "50.000", 0},
      {50000001, false, "", 0},
      {145000000, false, "", 0},
      {0, false, "", 0},
      {29700000, true, "29.700", 10},
  };
  for (const auto& c : cases) {
    const RigFrequency frequency = ReadRigFrequency(c.hz);
    EXPECT_EQ(frequency.inModel, c.inModel) << c.hz;
    EXPECT_EQ(frequency.freqText, c.freqText) << c.hz;
    EXPECT_EQ(frequency.band ? frequency.band->metres : 0, c.bandMetres) << c.hz;
    // Exact equality holds only if the number matches the cut text: 14074999 Hz must give 14.074,
    // not 14.074999.
    if (c.inModel) {
      // The number the documents hold for the same --freq.
      EXPECT_EQ(frequency.frequencyMhz, ParseFrequency(c.freqText)) << c.hz;
    }
  }
}

TEST(RigFrequency, ShowsMegahertzCutToKilohertz) {
  const std::pair<long long, const char*> cases[] = {
      {145000000, "145.000"}, {14074999, "14.074"}, {7000, "0.007"},
      {0, "0.000"},           {999, "0.000"},       {1296000000, "1296.000"}};
  for (const auto& [hz, text] : cases) EXPECT_EQ(RigMhzText(hz), text) << hz;
}

}  // namespace
}  // namespace wavco
