#pragma once

#include <array>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "pictures/Theme.h"

namespace wavco {

// An amateur band drawn on the plot: a thin line over its range with its label at the right.
struct PlotBand {
  std::string label;  // "20 m"
  double lowMhz = 0;
  double highMhz = 0;
};

// The plot's size unless another is asked for; its lines, type and margins are set for it.
inline constexpr PictureSize DefaultPlotSize{1000, 600};

// Everything the 24-hour plot shows. Texts are UTF-8 (others are drawn as U+FFFD).
struct PlotPicture {
  std::string fromName;  // the transmitter end
  std::string toName;    // the receiver end
  std::string dateText;  // "2026-12-22"
  float sunspotNumber = 0;
  float solarFlux = 0;
  float frequencyMhz = 14.1f;
  int minuteUtc = 0;  // the minute of every hour's values
  int nowHour = 0;    // the hour marked as the current one, 0 to 23
  // The chart's values of hours 0 to 23 at minuteUtc, MHz, as the model gives them.
  std::array<float, 24> lufMhz{};
  std::array<float, 24> mufMhz{};
  // Whether the path is open at frequencyMhz in each hour.
  std::array<bool, 24> openAtFrequency{};
  std::vector<PlotBand> bands;
  PictureTheme theme = PictureTheme::Light;
  PictureSize size = DefaultPlotSize;
};

// The plot as a PNG or SVG file's bytes: the MUF and LUF over hours 0 to 24 (each value at its
// hour and minute, the day wrapping round at the ends), the usable window between them shaded,
// the bands, the frequency as a stronger line, the current hour as a vertical mark, axes in UTC
// hours and MHz, a title with both places, the date, sunspot number and flux, and a caption
// with the open hours at the frequency, as far as the picture has room for them (PlotLayout).
// Throws std::runtime_error when Cairo cannot draw.
std::string DrawPlot(const PlotPicture& plot, PictureFormat format);

// The caption's account of the open hours: "Open at 14.100 MHz at 06-09 and 13-17 UTC
// (9 hours)", runs of consecutive hours joined across midnight; "Open at ... all day" or
// "Closed all day at ...".
std::string OpenHoursText(const std::array<bool, 24>& open, double frequencyMhz);

// The highest MHz of the plot's frequency axis: at least 30, a multiple of 5 at or above every
// value and the highest band, and at least 1 MHz above the frequency.
double PlotTopMhz(const PlotPicture& plot);

}  // namespace wavco
