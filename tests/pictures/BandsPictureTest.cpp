#include "pictures/BandsPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/DecodedPng.h"

namespace wavco {
namespace {

BandsPicture Table(PictureSize size, int nowHour) {
  BandsPicture bands;
  bands.fromName = "HOME";
  bands.toName = "FAR";
  bands.nowHour = nowHour;
  bands.size = size;
  // 10 m open in the evening only, 20 m by day, 80 m by night.
  bands.rows = {{"10 m", "28-29.7 MHz", {}},
                {"20 m", "14-14.35 MHz", {}},
                {"80 m", "3.5-4 MHz", {}}};
  for (int hour = 0; hour < 24; ++hour) {
    bands.rows[0].open[hour] = hour >= 18 && hour <= 20;
    bands.rows[1].open[hour] = hour >= 8 && hour <= 20;
    bands.rows[2].open[hour] = hour <= 6 || hour >= 22;
  }
  return bands;
}

// Each cell shows its verdict in the theme's colours and the current hour's column is framed,
// at any size.
TEST(BandsPicture, CellsShowTheirVerdictsAndTheHourIsFramed) {
  for (const PictureSize size : {PictureSize{1000, 480}, PictureSize{200, 200},
                                 PictureSize{3000, 600}, PictureSize{380, 150}}) {
    for (const int now : {0, 13, 23}) {
      for (const PictureTheme theme : {PictureTheme::Light, PictureTheme::Dark}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " now " << now
                                        << (theme == PictureTheme::Dark ? " dark" : " light"));
        BandsPicture bands = Table(size, now);
        bands.theme = theme;
        const Palette& palette = PaletteOf(theme);
        const test::DecodedPng image(DrawBandsPicture(bands, PictureFormat::Png));
        ASSERT_TRUE(image.Valid());
        EXPECT_EQ(image.Width(), size.width);
        EXPECT_EQ(image.Height(), size.height);
        const BandsGrid grid = BandsGridOf(bands);
        for (int row = 0; row < 3; ++row) {
          for (int hour = 0; hour < 24; ++hour) {
            EXPECT_EQ(image.At(grid.CellCentreX(hour), grid.CellCentreY(row)),
                      bands.rows[row].open[hour] ? palette.bandOpen : palette.bandClosed)
                << row << " " << hour;
          }
        }
        // The frame of the current hour on the column's left edge, mid-row: the pixel by the
        // edge (which antialiasing shares) nearest the frame's colour.
        const double edge = grid.left + grid.width * now / 24;
        int nearest = 3 * 255;
        for (const double x : {edge - 1, edge, edge + 1}) {
          const Colour8 pixel = image.At(x, grid.CellCentreY(1));
          nearest = std::min(nearest, std::abs(pixel.red - palette.nowFrame.red) +
                                          std::abs(pixel.green - palette.nowFrame.green) +
                                          std::abs(pixel.blue - palette.nowFrame.blue));
        }
        EXPECT_LT(nearest, 3 * 40);
      }
    }
  }
}

}  // namespace
}  // namespace wavco
