// What every picture writes, as it draws it (DrawnTextLog), in both themes and at the sizes the
// dashboard asks for and above: no text below MinimumTextPx, none outside the picture or over
// another, and each against its ground at WCAG AA contrast (4.5 to 1), its ground read from the
// pixels round it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "model/SolarPosition.h"
#include "pictures/BandsPicture.h"
#include "pictures/DrawnText.h"
#include "pictures/MapPicture.h"
#include "pictures/PlotPicture.h"
#include "support/DecodedPng.h"

namespace wavco {
namespace {

// WCAG 2's relative luminance of an sRGB colour and the contrast ratio of two.
double Luminance(Colour8 colour) {
  // Undoes the sRGB transfer curve, straight near black and a power above, so that 0 gives 0 and
  // 255 gives 1.
  const auto linear = [](int component) {
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white has luminance 1.
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double ContrastRatio(Colour8 a, Colour8 b) {
  // Sorting the two first makes the order of the arguments irrelevant and the ratio at least 1.
  // Black on white gives 1.05 / 0.05 = 21.
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

TEST(PictureText, ContrastRatioIsWcags) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21, 1e-9);
  EXPECT_NEAR(ContrastRatio({255, 255, 255}, {255, 255, 255}), 1, 1e-9);
  // The orange of the plot's frequency line is too light for text on white; its label's is not.
  EXPECT_LT(ContrastRatio(PaletteOf(PictureTheme::Light).frequencyLine, {255, 255, 255}), 3);
  EXPECT_GT(ContrastRatio(PaletteOf(PictureTheme::Light).frequencyText, {255, 255, 255}), 4.5);
}

// The colour most pixels of a ring one to two pixels round the box have: the text's ground.
Colour8 GroundOf(const test::DecodedPng& image, const DrawnText& text) {
  std::map<std::tuple<int, int, int>, int> counts;
  // The box is rounded outwards and widened by two pixels, right and bottom exclusive. For a text
  // from 10.3 to 40.6 across, left is 8 and right is 43: the ring takes columns 8 and 42, and
  // columns 9 and 41 stay out as a gap, so that the blurred edges of the letters do not count as
  // ground.
  const int left = static_cast<int>(std::floor(text.left)) - 2;
  const int right = static_cast<int>(std::ceil(text.right)) + 2;
  const int top = static_cast<int>(std::floor(text.top)) - 2;
  const int bottom = static_cast<int>(std::ceil(text.bottom)) + 2;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const bool ring = x < left + 1 || x >= right - 1 || y < top + 1 || y >= bottom - 1;
      // A text near the picture's edge is judged by the part of its ring that lies within the
      // image.
      if (!ring || x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) continue;
      const Colour8 pixel = image.At(x, y);
      ++counts[{pixel.red, pixel.green, pixel.blue}];
    }
  }
  // Counting whole colours rather than averaging them keeps a line or curve that crosses the ring
  // from tinting the result. On a tie the lowest red, green, blue in the map's order wins.
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  const auto [red, green, blue] = most->first;
  return {red, green, blue};
}

// The assertions leave only this function, so the caller goes on to its next size; the
// expectations let one run report every text that fails.
void CheckTexts(const std::string& png, const std::vector<DrawnText>& texts, PictureSize size,
                const std::string& what) {
  SCOPED_TRACE(what + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
  const test::DecodedPng image(png);
  ASSERT_TRUE(image.Valid());
  // With no texts logged the loop would check nothing and the test would pass.
  ASSERT_FALSE(texts.empty());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const DrawnText& text = texts[i];
    EXPECT_GE(text.sizePx, MinimumTextPx - 1e-9) << text.text;
    EXPECT_GE(text.left, 0) << text.text;
    EXPECT_GE(text.top, 0) << text.text;
    EXPECT_LE(text.right, size.width) << text.text;
    EXPECT_LE(text.bottom, size.height) << text.text;
    // Comparing only with earlier texts takes each pair once and no text with itself. Boxes that
    // merely touch count as apart: one ending at 50 and another starting at 50 pass.
    for (std::size_t j = 0; j < i; ++j) {
      const DrawnText& other = texts[j];
      const bool apart = text.right <= other.left || other.right <= text.left ||
                         text.bottom <= other.top || other.bottom <= text.top;
      EXPECT_TRUE(apart) << "\"" << text.text << "\" over \"" << other.text << "\"";
    }
    // The ground comes from the finished pixels, not the palette, so shading drawn under a text
    // counts in its contrast.
    const Colour8 ground = GroundOf(image, text);
    EXPECT_GE(ContrastRatio(text.colour, ground), 4.5)
        << "\"" << text.text << "\" " << text.colour << " on " << ground;
  }
}

// The sizes the dashboard asks for, from a 7-inch screen's panes up, the pictures' own sizes
// and larger.
const PictureSize Sizes[] = {{380, 150}, {391, 157},  {500, 200},  {640, 240},  {800, 300},
                             {800, 480}, {1000, 600}, {1200, 720}, {1280, 300}, {2400, 1440}};
const PictureTheme Themes[] = {PictureTheme::Light, PictureTheme::Dark};

const char* NameOf(PictureTheme theme) { return theme == PictureTheme::Dark ? "dark" : "light"; }

// Draws the plot in both themes at all ten sizes, with both place names, a full set of bands and a
// marked hour, so that many labels compete for room.
TEST(PictureText, PlotTextIsLegibleAndClear) {
  for (const PictureTheme theme : Themes) {
    for (const PictureSize size : Sizes) {
      PlotPicture plot;
      plot.fromName = "SAN ANTONIO, TX";
      plot.toName = "LONDON, ENGLAND";
      plot.dateText = "2026-12-22";
      plot.sunspotNumber = 82;
      plot.solarFlux = 129;
      plot.frequencyMhz = 14.1f;
      plot.nowHour = 14;
      plot.minuteUtc = 30;
      for (int hour = 0; hour < 24; ++hour) {
        // The LUF stays within 2 to 10 MHz, below the frequency, so the MUF alone decides: it
        // reaches 14.1 where hour % 11 is 6 or more. That opens two separate runs, hours 6 to 10
        // and 17 to 21.
        plot.lufMhz[hour] = static_cast<float>(2 + hour % 9);
        plot.mufMhz[hour] = static_cast<float>(9 + hour % 11);
        plot.openAtFrequency[hour] = plot.lufMhz[hour] <= 14.1f && plot.mufMhz[hour] >= 14.1f;
      }
      // The low bands are the hardest to label: 160 m and 80 m start 1.7 MHz apart, which on a 30
      // MHz axis in a picture 150 pixels high is less than 9 pixels.
      const struct {
        const char* label;
        double low, high;
      } bands[] = {{"160 m", 1.8, 2},        {"80 m", 3.5, 4},      {"60 m", 5.3515, 5.3665},
                   {"40 m", 7, 7.3},         {"30 m", 10.1, 10.15}, {"20 m", 14, 14.35},
                   {"17 m", 18.068, 18.168}, {"15 m", 21, 21.45},   {"12 m", 24.89, 24.99},
                   {"10 m", 28, 29.7}};
      for (const auto& band : bands) plot.bands.push_back({band.label, band.low, band.high});
      plot.theme = theme;
      plot.size = size;
      // The log is not handed to DrawPlot, so it must exist before the call, and its texts are
      // read after it. A new one for each picture keeps the texts of different sizes and themes
      // apart.
      const DrawnTextLog log;
      const std::string png = DrawPlot(plot, PictureFormat::Png);
      CheckTexts(png, log.Texts(), size, std::string("plot ") + NameOf(theme));
    }
  }
}

TEST(PictureText, BandTableTextIsLegibleAndClear) {
  for (const PictureTheme theme : Themes) {
    for (const PictureSize size : Sizes) {
      BandsPicture bands;
      bands.fromName = "SAN ANTONIO, TX";
      bands.toName = "LONDON, ENGLAND";
      bands.dateText = "2026-12-22";
      // The last hour of the day puts the current hour at the end of the row of hours.
      bands.nowHour = 23;
      bands.minuteUtc = 30;
      for (const char* name :
           {"160 m", "80 m", "60 m", "40 m", "30 m", "20 m", "17 m", "15 m", "12 m", "10 m"}) {
        // Every row carries the same long frequency range, whatever its band, to make that column
        // wide throughout.
        BandsRow row{name, "5.3515-5.3665 MHz", {}};
        // Opens every third hour, shifted by the label's length: "160 m" has 5 characters and
        // opens at hours 1, 4, 7, while "80 m" has 4 and opens at 2, 5, 8. Texts thus meet both
        // open and closed cells.
        for (int hour = 0; hour < 24; ++hour) row.open[hour] = (hour + row.label.size()) % 3 == 0;
        bands.rows.push_back(row);
      }
      bands.theme = theme;
      bands.size = size;
      const DrawnTextLog log;
      const std::string png = DrawBandsPicture(bands, PictureFormat::Png);
      CheckTexts(png, log.Texts(), size, std::string("bands ") + NameOf(theme));
    }
  }
}

// One grid and one moment serve all forty maps: two projections, two themes and ten sizes.
TEST(PictureText, MapTextIsLegibleAndClear) {
  MapGrid grid;
  grid.cellDeg = 5;
  grid.rows = *GridRows(5);
  grid.columns = 2 * grid.rows;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      MapCell cell = CellCentre(grid.rows, row, column);
      // The MUF runs through whole numbers from 5 to 34 and changes from cell to cell, scattering
      // open and closed patches under the labels. Being whole, it falls on the same side of 14.1
      // here as of the map's 14.175: 14 is closed, 15 open.
      cell.mufMhz = 5 + static_cast<float>((row * 7 + column * 3) % 30);
      cell.lufMhz = 3;
      cell.open = cell.mufMhz >= 14.1f;
      // Cells go in row by row, so a cell's index is row * columns + column.
      grid.cells.push_back(cell);
    }
  }
  // These settings serve only to place the sun. Day 356 of 2026 is 22 December, so they agree with
  // the map's date and time texts.
  PredictionSettings settings;
  settings.dayOfYear = 356;
  settings.hourUtc = 14;
  settings.minuteUtc = 30;
  settings.year = 2026;
  for (const MapProjection projection :
       {MapProjection::Equirectangular, MapProjection::Azimuthal}) {
    for (const PictureTheme theme : Themes) {
      for (const PictureSize size : Sizes) {
        MapPicture map;
        map.homeName = "SAN ANTONIO, TX";
        map.home = {29.375, -98.5};
        map.dateText = "2026-12-22";
        map.timeText = "14:30";
        map.frequencyMhz = 14.175f;
        map.sunspotNumber = 82;
        map.sun = ComputeSolarPosition(settings);
        // The far end brings a second place name that has to keep clear of the home's.
        map.farEnd = MapFarEnd{"LONDON, ENGLAND", {51.5, -0.125}};
        map.theme = theme;
        map.projection = projection;
        map.size = size;
        const DrawnTextLog log;
        const std::string png = DrawMap(map, grid, PictureFormat::Png);
        CheckTexts(png, log.Texts(), size,
                   std::string("map ") + NameOf(theme) +
                       (projection == MapProjection::Azimuthal ? " azimuthal" : ""));
      }
    }
  }
}

}  // namespace
}  // namespace wavco
