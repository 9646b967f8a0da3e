#include <gtest/gtest.h>

#include <cstdlib>

#include "pictures/PlotLabels.h"
#include "pictures/PlotPicture.h"
#include "support/DecodedPng.h"

namespace wavco {
namespace {

std::array<bool, 24> Hours(std::initializer_list<int> open) {
  std::array<bool, 24> hours{};
  for (const int hour : open) hours[hour] = true;
  return hours;
}

TEST(PlotPicture, OpenHoursCaption) {
  struct Case {
    std::array<bool, 24> open;
    const char* text;
  };
  const Case cases[] = {
      {Hours({}), "Closed all day at 14.100 MHz"},
      {Hours(
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}),
       "Open at 14.100 MHz all day"},
      {Hours({7}), "Open at 14.100 MHz at 07 UTC (1 hour)"},
      {Hours({12, 13, 14, 15, 16, 17}), "Open at 14.100 MHz at 12-17 UTC (6 hours)"},
      {Hours({22, 23, 0, 1}), "Open at 14.100 MHz at 22-01 UTC (4 hours)"},
      {Hours({0, 5, 6, 23}), "Open at 14.100 MHz at 05-06 and 23-00 UTC (4 hours)"},
      {Hours({1, 3, 5}), "Open at 14.100 MHz at 01, 03 and 05 UTC (3 hours)"},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenHoursText(c.open, 14.1), c.text);
}

TEST(PlotPicture, FrequencyAxisReachesEveryValue) {
  PlotPicture plot;
  plot.lufMhz.fill(2);
  plot.mufMhz.fill(12);
  plot.frequencyMhz = 7;
  EXPECT_EQ(PlotTopMhz(plot), 30);
  plot.mufMhz[5] = 41.2f;
  EXPECT_EQ(PlotTopMhz(plot), 45);
  // The frequency's line stays clear of the top of the frame.
  plot.frequencyMhz = 50;
  EXPECT_EQ(PlotTopMhz(plot), 55);
  plot.mufMhz[5] = 12;
  plot.frequencyMhz = 29.5f;
  EXPECT_EQ(PlotTopMhz(plot), 35);
  plot.frequencyMhz = 28.9f;
  EXPECT_EQ(PlotTopMhz(plot), 30);
}

// A plot whose window is open in the morning (LUF 5, MUF 20) and shut in the afternoon (the
// curves swapped): between the curves the morning is shaded and the afternoon is not, and
// nothing outside them.
TEST(PlotPicture, WindowIsShadedOnlyWhereTheMufIsAboveTheLuf) {
  PlotPicture plot;
  for (int hour = 0; hour < 24; ++hour) {
    plot.lufMhz[hour] = hour < 12 ? 5 : 20;
    plot.mufMhz[hour] = hour < 12 ? 20 : 5;
  }
  plot.frequencyMhz = 27.3f;
  plot.size = {1000, 600};
  const std::string png = DrawPlot(plot, PictureFormat::Png);
  const test::DecodedPng image(png);
  ASSERT_TRUE(image.Valid());
  // The plot area: 66 to 936 across (24 hours), 72 to 514 down (30 MHz); see PlotLayout.
  const auto x = [](double hours) { return 66 + 870 * hours / 24; };
  const auto y = [](double mhz) { return 514 - 442 * mhz / 30; };
  // White under 22% of the window's green (44, 160, 44), within a step of rounding.
  const Colour8 shaded{209, 234, 209};
  const Colour8 inMorning = image.At(x(5.5), y(12.5));
  EXPECT_LE(std::abs(inMorning.red - shaded.red), 1) << inMorning;
  EXPECT_LE(std::abs(inMorning.green - shaded.green), 1) << inMorning;
  EXPECT_LE(std::abs(inMorning.blue - shaded.blue), 1) << inMorning;
  EXPECT_EQ(image.At(x(17.5), y(12.5)), (Colour8{255, 255, 255}));
  EXPECT_EQ(image.At(x(5.5), y(23.5)), (Colour8{255, 255, 255}));  // above the MUF
  EXPECT_EQ(image.At(x(5.5), y(3.5)), (Colour8{255, 255, 255}));   // below the LUF
}

// Within 24 of each 8-bit channel: a line narrower than two pixels covers even its centre's
// pixel in part, its colour mixed a little with what lies under it. In each theme the two
// curves' colours, the window's shade and the ground differ by more than a hundred.
bool Near(Colour8 a, Colour8 b) {
  return std::abs(a.red - b.red) <= 24 && std::abs(a.green - b.green) <= 24 &&
         std::abs(a.blue - b.blue) <= 24;
}

// Whether the pixel at (x, y) or one above or below it has the colour.
bool DrawnAt(const test::DecodedPng& image, double x, double y, Colour8 colour) {
  for (const double dy : {0.0, -1.0, 1.0}) {
    if (Near(image.At(x, y + dy), colour)) return true;
  }
  return false;
}

// The curves pass through each hour's values at that hour and minute: halfway between two
// values, a straight segment's pixel (or its neighbour) holds the curve's colour. The MUF rises and
// the LUF falls through the morning, and every value is at the minute 30, so that curves swapped,
// drawn flat, an hour or a minute off, or not drawn at all leave these pixels another colour.
TEST(PlotPicture, TheMufAndLufCurvesPassThroughTheirValues) {
  PlotPicture plot;
  for (int hour = 0; hour < 24; ++hour) {
    const float ramp = static_cast<float>(hour < 12 ? hour : 24 - hour);
    plot.mufMhz[hour] = 12 + ramp;
    plot.lufMhz[hour] = 9 - ramp / 2;
  }
  plot.minuteUtc = 30;
  plot.nowHour = 20;
  plot.frequencyMhz = 27.3f;
  for (const auto& [themeName, theme] : PictureThemeNames) {
    plot.theme = theme;
    const Palette& palette = PaletteOf(theme);
    for (const PictureSize size : {PictureSize{1000, 600}, PictureSize{1600, 500}}) {
      plot.size = size;
      const std::string where = std::string(themeName) + " " + PictureSizeText(size);
      const test::DecodedPng image(DrawPlot(plot, PictureFormat::Png));
      ASSERT_TRUE(image.Valid());
      const PlotLayout at = PlotLayoutOf(plot);
      ASSERT_EQ(at.topMhz, 30);
      for (int hour = 1; hour < 10; ++hour) {
        // Halfway from hour:30 to hour+1:30.
        const double x = at.X(hour + 1.0);
        const double muf = (plot.mufMhz[hour] + plot.mufMhz[hour + 1]) / 2.0;
        const double luf = (plot.lufMhz[hour] + plot.lufMhz[hour + 1]) / 2.0;
        EXPECT_TRUE(DrawnAt(image, x, at.Y(muf), palette.muf))
            << where << " MUF at " << hour + 1 << ": " << image.At(x, at.Y(muf));
        EXPECT_TRUE(DrawnAt(image, x, at.Y(luf), palette.luf))
            << where << " LUF at " << hour + 1 << ": " << image.At(x, at.Y(luf));
        // Between them the shaded window, neither curve's colour.
        const Colour8 between = image.At(x, at.Y((muf + luf) / 2));
        EXPECT_FALSE(Near(between, palette.muf) || Near(between, palette.luf))
            << where << ": " << between;
      }
    }
  }
}

TEST(PlotPicture, PngHasTheAskedSizeAndSvgIsADocumentOfIt) {
  PlotPicture plot;
  plot.fromName =
      "M\x8E"
      "NCHEN";  // not UTF-8: drawn all the same
  plot.toName = "TOKYO";
  plot.lufMhz.fill(3);
  plot.mufMhz.fill(15);
  for (const PictureSize size :
       {PictureSize{1000, 600}, PictureSize{200, 200}, PictureSize{2400, 700}}) {
    plot.size = size;
    const test::DecodedPng image(DrawPlot(plot, PictureFormat::Png));
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(image.Width(), size.width);
    EXPECT_EQ(image.Height(), size.height);
    const std::string svg = DrawPlot(plot, PictureFormat::Svg);
    const std::string dimensions = "width=\"" + std::to_string(size.width) + "px\" height=\"" +
                                   std::to_string(size.height) + "px\"";
    EXPECT_NE(svg.find(dimensions), std::string::npos) << svg.substr(0, 300);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  }
}

}  // namespace
}  // namespace wavco
