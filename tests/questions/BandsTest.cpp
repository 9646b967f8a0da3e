#include "questions/Bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "locations/PathPrediction.h"
#include "questions/UsageError.h"

namespace wavco {
namespace {

// The edges of the usable window count as usable, for a path at one frequency and for a band.
TEST(Verdicts, BothEndsOfTheUsableWindowAreOpen) {
  EXPECT_TRUE(PathOpenAt(14.1f, 20, 14.1f));
  EXPECT_TRUE(PathOpenAt(5, 14.1f, 14.1f));
  EXPECT_FALSE(PathOpenAt(std::nextafter(14.1f, 15.0f), 20, 14.1f));
  EXPECT_FALSE(PathOpenAt(5, std::nextafter(14.1f, 0.0f), 14.1f));
  EXPECT_FALSE(PathOpenAt(20, 10, 14.1f));  // a MUF below the LUF: no window

  const AmateurBand twenty{20, 14.0f, 14.35f};
  const struct {
    float luf, muf;
    bool open;
  } cases[] = {
      {5, 14.0f, true},                            // the MUF on the lower edge
      {14.35f, 20, true},                          // the LUF on the upper edge
      {14.1f, 14.2f, true},                        // the window inside the band
      {5, 30, true},                               // the band inside the window
      {5, std::nextafter(14.0f, 0.0f), false},     // the MUF just below
      {std::nextafter(14.35f, 15.0f), 20, false},  // the LUF just above
      {14.2f, 14.1f, false},                       // no window, though both lie in the band
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BandOpen(twenty, c.luf, c.muf), c.open) << c.luf << " to " << c.muf;
  }
}

TEST(ParseBandList, BandsInTheTablesOrderOnceEach) {
  const auto metres = [](const char* text) {
    std::vector<int> bands;
    for (const AmateurBand& band : ParseBandList(text)) bands.push_back(band.metres);
    return bands;
  };
  EXPECT_EQ(metres("40,20,15"), (std::vector<int>{40, 20, 15}));
  EXPECT_EQ(metres("15, 40m,20M,40"), (std::vector<int>{40, 20, 15}));
  EXPECT_EQ(metres("160,10"), (std::vector<int>{160, 10}));
  EXPECT_EQ(AmateurBands().size(), 10u);
  for (const char* bad : {"11", "20,", "", "twenty", "20mm"}) {
    EXPECT_THROW(ParseBandList(bad), UsageError) << bad;
  }
  try {
    ParseBandList("40,2");
    ADD_FAILURE() << "no error";
  } catch (const UsageError& error) {
    EXPECT_EQ(std::string(error.what()),
              "--band: \"2\" is not one of 160, 80, 60, 40, 30, 20, 17, 15, 12, 10");
  }
}

}  // namespace
}  // namespace wavco
