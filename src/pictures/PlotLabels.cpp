#include "pictures/PlotLabels.h"

#include <algorithm>

#include "pictures/Canvas.h"

namespace wavco {

namespace {

// Sizes of the labels' texts (times the type's scale), and the room between a label and what
// it must not touch.
constexpr double FrequencySize = 11;
constexpr double NowSize = 11;
constexpr double BandSize = 11;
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

// The places of the frequency's label, best first: on a ground 3 px wider than its text each
// side, above or below the line, at the left, the right or the middle.
std::vector<PlacedLabel> FrequencyPlaces(cairo_t* cr, const PlotPicture& plot,
                                         const PlotLayout& at) {
  const double u = at.textScale;
  const std::string text = FixedDecimals(plot.frequencyMhz, 3) + " MHz";
  const double size = FrequencySize * u;
  const double width = TextWidth(cr, text, size, TextWeight::Bold);
  const double y = at.Y(plot.frequencyMhz);
  const double groundWidth = width + 6 * u;
  const double lefts[] = {at.left + 3 * u, at.right - 3 * u - groundWidth,
                          (at.left + at.right - groundWidth) / 2};
  std::vector<PlacedLabel> places;
  for (const double left : lefts) {
    for (const bool above : {true, false}) {
      const double top = above ? y - 19 * u : y + 4 * u;
      PlacedLabel label{text, left + 3 * u, top + 12 * u, size, true, {}};
      label.box = {left, top, left + groundWidth, top + 15 * u};
      places.push_back(label);
    }
  }
  return places;
}

// The places of the current hour's label, best first: at the top beside its line, on the side
// with room, then at the foot; each on a ground 2 px larger than its ink.
std::vector<PlacedLabel> NowPlaces(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const double u = at.textScale;
  const std::string text = "now " + TwoDigits(plot.nowHour) + ":" + TwoDigits(plot.minuteUtc);
  const double size = NowSize * u;
  const double width = TextWidth(cr, text, size);
  const double x = at.X(plot.nowHour + plot.minuteUtc / 60.0);
  const bool roomRight = x + 5 * u + width + 5 * u < at.right;
  const double sides[2] = {roomRight ? x + 5 * u : x - 5 * u - width,
                           roomRight ? x - 5 * u - width : x + 5 * u};
  std::vector<PlacedLabel> places;
  for (const double baseline : {at.top + 15 * u, at.bottom - 7 * u}) {
    for (const double left : sides) {
      PlacedLabel label{text, left, baseline, size, false, {}};
      label.box = BoxOf(TextInkBox(cr, text, left, baseline, size).Grown(2 * u));
      places.push_back(label);
    }
  }
  return places;
}

// The bands' labels in the right margin, from the lowest band up: each at the middle of its
// band unless the one below needs the room, then, where the top ones pass the picture's top,
// moved down again as far as needed. A label that would have to move further than its own
// height from its band is left out.
std::vector<PlacedLabel> BandLabels(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const double u = at.textScale;
  const double size = BandSize * u;
  const double gap = Clearance * u;
  std::vector<PlotBand> bands = plot.bands;
  std::stable_sort(bands.begin(), bands.end(),
                   [](const PlotBand& a, const PlotBand& b) { return a.lowMhz < b.lowMhz; });
  std::vector<PlacedLabel> labels;
  for (const PlotBand& band : bands) {
    if (band.lowMhz > at.topMhz) continue;
    const double middle = (at.Y(band.lowMhz) + at.Y(std::min(band.highMhz, at.topMhz))) / 2;
    const double x = at.right + 6 * at.scale;
    PlacedLabel label{band.label, x, middle + 4 * u, size, false, {}};
    label.box = BoxOf(TextInkBox(cr, band.label, x, label.baseline, size));
    if (!labels.empty() && label.box.bottom + gap > labels.back().box.top) {
      const double shift = label.box.bottom + gap - labels.back().box.top;
      if (shift > label.box.bottom - label.box.top) continue;
      label.baseline -= shift;
      label.box.top -= shift;
      label.box.bottom -= shift;
    }
    labels.push_back(label);
  }
  // Down from the top where the stack passed it; a label pushed onto the one below it, or to
  // the picture's foot, is left out, from the lowest band up.
  double floor = gap;
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
    if (label->box.top >= floor) break;
    const double shift = floor - label->box.top;
    label->baseline += shift;
    label->box.top += shift;
    label->box.bottom += shift;
    floor = label->box.bottom + gap;
  }
  std::vector<PlacedLabel> kept;
  for (const PlacedLabel& label : labels) {
    const bool clear = kept.empty() || label.box.bottom + gap <= kept.back().box.top;
    if (clear && label.box.bottom <= plot.size.height) kept.push_back(label);
  }
  return kept;
}

}  // namespace

PlotLayout PlotLayoutOf(const PlotPicture& plot) {
  const double width = plot.size.width;
  const double height = plot.size.height;
  PlotLayout at;
  at.scale = ScaleOf(plot.size, DefaultPlotSize);
  at.textScale = TextScaleOf(plot.size, DefaultPlotSize);
  at.topMhz = PlotTopMhz(plot);
  const double s = at.scale;
  const double u = at.textScale;
  // What the picture has room for, by its size in units of the type.
  const double w = width / u;
  const double h = height / u;
  at.title = h >= 420 && w >= 480;
  at.caption = h >= 340 && w >= 480;
  at.axisTitles = h >= 250 && w >= 420;
  at.bandLabels = w >= 300;
  at.left = (at.axisTitles ? 66 : 40) * u;
  at.right = width - (at.bandLabels ? 48 * u + 16 * s : 12 * u);
  at.top = at.title ? 72 * u : 10 * u;
  at.bottom = height - (at.caption ? 86 : at.axisTitles ? 44 : 26) * u;
  if (at.bottom <= at.top) at.bottom = at.top + 1;
  if (at.right <= at.left) at.right = at.left + 1;
  // Labelled ticks as close as their numbers allow: two digits of hours, a number of MHz.
  const double hourWidth = (at.right - at.left) / 24;
  at.hourStep = hourWidth * 3 >= 26 * u ? 3 : hourWidth * 6 >= 26 * u ? 6 : 12;
  const double mhzHeight = (at.bottom - at.top) / at.topMhz;
  at.mhzStep = mhzHeight * 5 >= 17 * u ? 5 : mhzHeight * 10 >= 17 * u ? 10 : 25;
  return at;
}

PlotLabels LayOutPlotLabels(const PlotPicture& plot) {
  const PlotLayout at = PlotLayoutOf(plot);
  PlotLabels labels;
  labels.frame = {at.left, at.top, at.right, at.bottom};
  WithMeasuringContext([&](cairo_t* cr) {
    const std::vector<PlacedLabel> frequencies = FrequencyPlaces(cr, plot, at);
    const std::vector<PlacedLabel> nows = NowPlaces(cr, plot, at);
    const double clearance = Clearance * at.textScale;
    labels.frequency = frequencies.front();
    labels.now = nows.front();
    // The first pair that keeps both inside the frame and apart: the current hour's label keeps
    // its place by its line where it can, the frequency's moves. Where no pair is, the hour's
    // label alone where it fits, and the frequency's is left out.
    labels.frequencyShown = false;
    labels.nowShown = false;
    for (const PlacedLabel& now : nows) {
      if (!Within(now, labels.frame, clearance)) continue;
      if (!labels.nowShown) {
        labels.now = now;
        labels.nowShown = true;
      }
      for (const PlacedLabel& frequency : frequencies) {
        if (Within(frequency, labels.frame, clearance) && Apart(frequency, now, clearance)) {
          labels.now = now;
          labels.frequency = frequency;
          labels.frequencyShown = true;
          break;
        }
      }
      if (labels.frequencyShown) break;
    }
    if (at.bandLabels) labels.bands = BandLabels(cr, plot, at);
  });
  return labels;
}

}  // namespace wavco
