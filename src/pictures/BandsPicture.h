#pragma once

#include <array>
#include <string>
#include <vector>

#include "pictures/ColourScale.h"
#include "pictures/Picture.h"
#include "pictures/Theme.h"

namespace wavco {

// One band's row of the band table: whether the band is open in each hour 0 to 23.
struct BandsRow {
  std::string label;  // "20 m"
  std::string edges;  // "14-14.35 MHz"
  std::array<bool, 24> open{};
};

// The band table's size when none is asked for, and the size its lengths are designed at.
inline constexpr PictureSize DefaultBandsSize{1000, 480};

// Everything the picture of the band table shows. Texts are UTF-8 (others are drawn as
// U+FFFD).
struct BandsPicture {
  std::string fromName;  // the transmitter end
  std::string toName;    // the receiver end
  std::string dateText;  // "2026-12-22"
  float sunspotNumber = 0;
  float solarFlux = 0;
  int minuteUtc = 0;           // the minute of every hour's verdict
  int nowHour = 0;             // the hour marked as the current one, 0 to 23
  std::vector<BandsRow> rows;  // from the top down
  PictureTheme theme = PictureTheme::Light;
  PictureSize size = DefaultBandsSize;
};

// Where the grid of cells lies in the picture, in pixels: 24 columns of hours from the left,
// one row a band from the top.
struct BandsGrid {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  int rows = 1;

  double CellCentreX(int hour) const { return left + width * (hour + 0.5) / 24; }
  double CellCentreY(int row) const { return top + height * (row + 0.5) / rows; }
};

BandsGrid BandsGridOf(const BandsPicture& bands);

// The band table as a PNG or SVG file's bytes: a grid of 24 hour columns and one row a band,
// each cell filled where the band is open (the theme's bandOpen and bandClosed), the current
// hour's column framed and labelled with the time, the bands and their edges at the left, the
// UTC hours below, a title with both places, the date, sunspot number and flux, and a key, as
// far as the picture has room for them: a small picture leaves out the title, the key and the
// edges, labels every second or third band and fewer hours, before its text would go below
// MinimumTextPx. Throws std::runtime_error when Cairo cannot draw.
std::string DrawBandsPicture(const BandsPicture& bands, PictureFormat format);

}  // namespace wavco
