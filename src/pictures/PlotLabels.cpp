#include "pictures/PlotLabels.h"

#include <algorithm>

#include "pictures/Canvas.h"

namespace wavco {

namespace {

// Sizes of the labels' texts, and the room between a label and what it must not touch.
constexpr double FrequencySize = 11;
constexpr double NowSize = 11;
constexpr double BandSize = 10.5;
constexpr double Clearance = 2;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

LabelBox BoxOf(const PixelBox& box) { return {box.left, box.top, box.right, box.bottom}; }
PixelBox PixelsOf(const LabelBox& box) { return {box.left, box.top, box.right, box.bottom}; }

bool Apart(const PlacedLabel& a, const PlacedLabel& b, double clearance) {
  return !PixelsOf(a.box).Grown(clearance).Overlaps(PixelsOf(b.box));
}

bool Within(const PlacedLabel& label, const LabelBox& frame, double clearance) {
  return PixelsOf(label.box).Grown(clearance).InsideOf(PixelsOf(frame));
}

// The places of the frequency's label, best first: on a pale ground 3 px wider than its text
// each side, above or below the line, at the left, the right or the middle.
std::vector<PlacedLabel> FrequencyPlaces(cairo_t* cr, const PlotPicture& plot,
                                         const PlotLayout& at) {
  const double s = at.scale;
  const std::string text = FixedDecimals(plot.frequencyMhz, 3) + " MHz";
  const double size = FrequencySize * s;
  const double width = TextWidth(cr, text, size, TextWeight::Bold);
  const double y = at.Y(plot.frequencyMhz);
  const double groundWidth = width + 6 * s;
  const double lefts[] = {at.left + 3 * s, at.right - 3 * s - groundWidth,
                          (at.left + at.right - groundWidth) / 2};
  std::vector<PlacedLabel> places;
  for (const double left : lefts) {
    for (const bool above : {true, false}) {
      const double top = above ? y - 19 * s : y + 4 * s;
      PlacedLabel label{text, left + 3 * s, top + 12 * s, size, true, {}};
      label.box = {left, top, left + groundWidth, top + 15 * s};
      places.push_back(label);
    }
  }
  return places;
}

// The places of the current hour's label, best first: at the top beside its line, on the side
// with room, then at the foot.
std::vector<PlacedLabel> NowPlaces(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const double s = at.scale;
  const std::string text = "now " + TwoDigits(plot.nowHour) + ":" + TwoDigits(plot.minuteUtc);
  const double size = NowSize * s;
  const double width = TextWidth(cr, text, size);
  const double x = at.X(plot.nowHour + plot.minuteUtc / 60.0);
  const bool roomRight = x + 4 * s + width + 4 * s < at.right;
  const double sides[2] = {roomRight ? x + 4 * s : x - 4 * s - width,
                           roomRight ? x - 4 * s - width : x + 4 * s};
  std::vector<PlacedLabel> places;
  for (const double baseline : {at.top + 14 * s, at.bottom - 6 * s}) {
    for (const double left : sides) {
      PlacedLabel label{text, left, baseline, size, false, {}};
      label.box = BoxOf(TextInkBox(cr, text, left, baseline, size));
      places.push_back(label);
    }
  }
  return places;
}

// The bands' labels in the right margin, from the lowest band up: each at the middle of its
// band unless the one below needs the room, then, where the top ones pass the picture's top,
// moved down again as far as needed.
std::vector<PlacedLabel> BandLabels(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const double s = at.scale;
  const double size = BandSize * s;
  const double gap = Clearance * s;
  std::vector<PlotBand> bands = plot.bands;
  std::stable_sort(bands.begin(), bands.end(),
                   [](const PlotBand& a, const PlotBand& b) { return a.lowMhz < b.lowMhz; });
  std::vector<PlacedLabel> labels;
  for (const PlotBand& band : bands) {
    if (band.lowMhz > at.topMhz) continue;
    const double middle = (at.Y(band.lowMhz) + at.Y(std::min(band.highMhz, at.topMhz))) / 2;
    const double x = at.right + 6 * s;
    PlacedLabel label{band.label, x, middle + 4 * s, size, false, {}};
    label.box = BoxOf(TextInkBox(cr, band.label, x, label.baseline, size));
    if (!labels.empty() && label.box.bottom + gap > labels.back().box.top) {
      const double shift = label.box.bottom + gap - labels.back().box.top;
      label.baseline -= shift;
      label.box.top -= shift;
      label.box.bottom -= shift;
    }
    labels.push_back(label);
  }
  // Down from the top where the stack passed it.
  double floor = gap;
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
    if (label->box.top >= floor) break;
    const double shift = floor - label->box.top;
    label->baseline += shift;
    label->box.top += shift;
    label->box.bottom += shift;
    floor = label->box.bottom + gap;
  }
  return labels;
}

}  // namespace

PlotLayout PlotLayoutOf(const PlotPicture& plot) {
  const double width = plot.size.width;
  const double height = plot.size.height;
  const double scale = ScaleOf(plot.size, DefaultPlotSize);
  return {scale, 66 * scale, width - 64 * scale, 72 * scale, height - 86 * scale, PlotTopMhz(plot)};
}

PlotLabels LayOutPlotLabels(const PlotPicture& plot) {
  const PlotLayout at = PlotLayoutOf(plot);
  PlotLabels labels;
  labels.frame = {at.left, at.top, at.right, at.bottom};
  WithMeasuringContext([&](cairo_t* cr) {
    const std::vector<PlacedLabel> frequencies = FrequencyPlaces(cr, plot, at);
    const std::vector<PlacedLabel> nows = NowPlaces(cr, plot, at);
    const double clearance = Clearance * at.scale;
    labels.frequency = frequencies.front();
    labels.now = nows.front();
    // The first pair that keeps both inside the frame and apart: the current hour's label keeps
    // its place by its line where it can, the frequency's moves.
    bool placed = false;
    for (const PlacedLabel& now : nows) {
      if (!Within(now, labels.frame, clearance)) continue;
      for (const PlacedLabel& frequency : frequencies) {
        if (Within(frequency, labels.frame, clearance) && Apart(frequency, now, clearance)) {
          labels.now = now;
          labels.frequency = frequency;
          placed = true;
          break;
        }
      }
      if (placed) break;
    }
    labels.bands = BandLabels(cr, plot, at);
  });
  return labels;
}

}  // namespace wavco
