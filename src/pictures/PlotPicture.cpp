#include "pictures/PlotPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "pictures/Canvas.h"
#include "pictures/PlotLabels.h"
#include "text/Text.h"

namespace wavco {

namespace {

constexpr int HoursPerDay = 24;

// The x of each hour's value: the hour plus the minute, and one hour either side taken from
// the other end of the day, so that the curves run the whole width.
struct CurvePoint {
  double hours;
  double mhz;
};

std::vector<CurvePoint> Curve(const std::array<float, 24>& values, int minuteUtc) {
  std::vector<CurvePoint> points;
  for (int hour = -1; hour <= HoursPerDay; ++hour) {
    const int index = (hour + HoursPerDay) % HoursPerDay;
    points.push_back({hour + minuteUtc / 60.0, static_cast<double>(values[index])});
  }
  return points;
}

void TracePolyline(cairo_t* cr, const PlotLayout& at, const std::vector<CurvePoint>& points) {
  cairo_move_to(cr, at.X(points.front().hours), at.Y(points.front().mhz));
  for (const CurvePoint& point : points) cairo_line_to(cr, at.X(point.hours), at.Y(point.mhz));
}

void DrawTitle(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const double u = at.textScale;
  const double room = plot.size.width - at.left - 8 * u;
  const std::string title = plot.fromName + "  \u2192  " + plot.toName;
  const std::string settings = plot.dateText + "   \u00B7   sunspot number " +
                               ShortText(plot.sunspotNumber) + "   \u00B7   solar flux " +
                               ShortText(plot.solarFlux) + "   \u00B7   " +
                               FixedDecimals(plot.frequencyMhz, 3) + " MHz";
  SetColour(cr, PaletteOf(plot.theme).ink);
  const double titleSize = FittedTextSize(cr, title, 19 * u, room, TextWeight::Bold);
  DrawText(cr, TextCutToWidth(cr, title, titleSize, room, TextWeight::Bold), at.left, 30 * u,
           titleSize, TextAlign::Left, TextWeight::Bold);
  const double settingsSize = FittedTextSize(cr, settings, 13 * u, room);
  DrawText(cr, TextCutToWidth(cr, settings, settingsSize, room), at.left, 54 * u, settingsSize);
}

void DrawAxes(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const Palette& palette = PaletteOf(plot.theme);
  const double s = at.scale;
  const double u = at.textScale;
  const int gridHours = std::min(3, at.hourStep);
  cairo_set_line_width(cr, std::max(1.0, 1 * s));
  SetColour(cr, palette.gridLine);
  for (int hour = gridHours; hour < HoursPerDay; hour += gridHours) {
    cairo_move_to(cr, at.X(hour), at.top);
    cairo_line_to(cr, at.X(hour), at.bottom);
  }
  for (double mhz = at.mhzStep; mhz < at.topMhz; mhz += at.mhzStep) {
    cairo_move_to(cr, at.left, at.Y(mhz));
    cairo_line_to(cr, at.right, at.Y(mhz));
  }
  cairo_stroke(cr);

  SetColour(cr, palette.ink);
  cairo_rectangle(cr, at.left, at.top, at.right - at.left, at.bottom - at.top);
  for (int hour = 0; hour <= HoursPerDay; ++hour) {
    const double tick = (hour % at.hourStep == 0 ? 6 : 3) * s;
    cairo_move_to(cr, at.X(hour), at.bottom);
    cairo_line_to(cr, at.X(hour), at.bottom + tick);
  }
  for (double mhz = 0; mhz <= at.topMhz; mhz += at.mhzStep) {
    cairo_move_to(cr, at.left - 5 * s, at.Y(mhz));
    cairo_line_to(cr, at.left, at.Y(mhz));
  }
  cairo_stroke(cr);

  for (int hour = 0; hour <= HoursPerDay; hour += at.hourStep) {
    const std::string label = (hour < 10 ? "0" : "") + std::to_string(hour);
    DrawText(cr, label, at.X(hour), at.bottom + 8 * s + 11 * u, 12 * u, TextAlign::Centre);
  }
  for (double mhz = 0; mhz <= at.topMhz; mhz += at.mhzStep) {
    DrawText(cr, FixedDecimals(mhz, 0), at.left - 5 * s - 4 * u, at.Y(mhz) + 4 * u, 12 * u,
             TextAlign::Right);
  }
  if (!at.axisTitles) return;
  DrawText(cr, "UTC (hours)", (at.left + at.right) / 2, at.bottom + 38 * u, 12 * u,
           TextAlign::Centre);
  cairo_save(cr);
  cairo_translate(cr, 20 * u, (at.top + at.bottom) / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  DrawText(cr, "frequency (MHz)", 0, 0, 12 * u, TextAlign::Centre);
  cairo_restore(cr);
}

// Each band as a thin line at its lower edge over a faint strip of its range; the labels at
// the right of the plot, where LayOutPlotLabels placed them.
void DrawBands(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at,
               const PlotLabels& labels) {
  const Palette& palette = PaletteOf(plot.theme);
  const double s = at.scale;
  for (const PlotBand& band : plot.bands) {
    if (band.lowMhz > at.topMhz) continue;
    const double low = at.Y(band.lowMhz);
    const double high = at.Y(std::min(band.highMhz, at.topMhz));
    SetColour(cr, palette.bandLine, 0.14);
    cairo_rectangle(cr, at.left, high, at.right - at.left, low - high);
    cairo_fill(cr);
    SetColour(cr, palette.bandLine, 0.8);
    cairo_set_line_width(cr, 1 * s);
    cairo_move_to(cr, at.left, low);
    cairo_line_to(cr, at.right, low);
    cairo_stroke(cr);
  }
  SetColour(cr, palette.bandText);
  for (const PlacedLabel& label : labels.bands) {
    DrawText(cr, label.text, label.x, label.baseline, label.sizePx);
  }
}

// The usable window: above the LUF and below the MUF at once, as the intersection of the two
// half-planes the curves bound, so that hours with the MUF below the LUF stay unshaded.
void DrawWindow(cairo_t* cr, const Palette& palette, const PlotLayout& at,
                const std::vector<CurvePoint>& luf, const std::vector<CurvePoint>& muf) {
  cairo_save(cr);
  TracePolyline(cr, at, luf);
  cairo_line_to(cr, at.X(luf.back().hours), at.top - 1);
  cairo_line_to(cr, at.X(luf.front().hours), at.top - 1);
  cairo_close_path(cr);
  cairo_clip(cr);
  TracePolyline(cr, at, muf);
  cairo_line_to(cr, at.X(muf.back().hours), at.bottom + 1);
  cairo_line_to(cr, at.X(muf.front().hours), at.bottom + 1);
  cairo_close_path(cr);
  SetColour(cr, palette.window, palette.windowAlpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawCurve(cairo_t* cr, const PlotLayout& at, const std::vector<CurvePoint>& points,
               Colour8 colour) {
  const double s = at.scale;
  SetColour(cr, colour);
  cairo_set_line_width(cr, 2.2 * s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TracePolyline(cr, at, points);
  cairo_stroke(cr);
  // A dot at each of the 24 values themselves, not at the wrapped ones beyond the ends.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    cairo_arc(cr, at.X(points[i].hours), at.Y(points[i].mhz), 2.8 * s, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
}

void DrawFrequency(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const double s = at.scale;
  const double y = at.Y(plot.frequencyMhz);
  SetColour(cr, PaletteOf(plot.theme).frequencyLine);
  cairo_set_line_width(cr, 2.5 * s);
  const double dash[] = {9 * s, 4 * s};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, at.left, y);
  cairo_line_to(cr, at.right, y);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // The open hours as marks on the line.
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    if (!plot.openAtFrequency[hour]) continue;
    cairo_arc(cr, at.X(hour + plot.minuteUtc / 60.0), y, 4.5 * s, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
}

// A label on its opaque ground, readable over the curves, the window and the bands.
void DrawGroundedLabel(cairo_t* cr, const PlacedLabel& label, const Palette& palette, Colour8 ink) {
  SetColour(cr, palette.labelGround);
  cairo_rectangle(cr, label.box.left, label.box.top, label.box.right - label.box.left,
                  label.box.bottom - label.box.top);
  cairo_fill(cr);
  SetColour(cr, ink);
  DrawText(cr, label.text, label.x, label.baseline, label.sizePx, TextAlign::Left,
           label.bold ? TextWeight::Bold : TextWeight::Normal);
}

void DrawNow(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const double s = at.scale;
  const double x = at.X(plot.nowHour + plot.minuteUtc / 60.0);
  SetColour(cr, PaletteOf(plot.theme).now);
  cairo_set_line_width(cr, 1.6 * s);
  const double dash[] = {4 * s, 3 * s};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, x, at.top);
  cairo_line_to(cr, x, at.bottom);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The labels of the frequency and the current hour, drawn after the curves.
void DrawPlotLabels(cairo_t* cr, const PlotPicture& plot, const PlotLabels& labels) {
  const Palette& palette = PaletteOf(plot.theme);
  if (labels.nowShown) DrawGroundedLabel(cr, labels.now, palette, palette.now);
  if (labels.frequencyShown) {
    DrawGroundedLabel(cr, labels.frequency, palette, palette.frequencyText);
  }
}

// The caption at the left under the axis label and the key of the lines at the right, or on
// the line below where the two would meet.
void DrawCaption(cairo_t* cr, const PlotPicture& plot, const PlotLayout& at) {
  const Palette& palette = PaletteOf(plot.theme);
  const double u = at.textScale;
  const std::string caption = OpenHoursText(plot.openAtFrequency, plot.frequencyMhz);
  struct KeyItem {
    std::string_view label;
    Colour8 colour;
    bool filled;
  };
  const KeyItem items[] = {{"MUF", palette.muf, false},
                           {"LUF", palette.luf, false},
                           {"usable window", palette.window, true}};
  double keyWidth = 0;
  for (const KeyItem& item : items) keyWidth += TextWidth(cr, item.label, 12 * u) + 44 * u;
  const double captionWidth = TextWidth(cr, caption, 13 * u, TextWeight::Bold);
  const bool oneLine = at.left + captionWidth + 12 * u < at.right - keyWidth + 18 * u;
  const double captionY = at.bottom + (oneLine ? 66 : 60) * u;
  SetColour(cr, palette.ink);
  DrawText(cr,
           TextCutToWidth(cr, caption, 13 * u, plot.size.width - at.left - 4 * u, TextWeight::Bold),
           at.left, captionY, 13 * u, TextAlign::Left, TextWeight::Bold);

  const double y = oneLine ? captionY : at.bottom + 78 * u;
  double x = at.right;
  for (auto item = std::rbegin(items); item != std::rend(items); ++item) {
    const double textWidth = TextWidth(cr, item->label, 12 * u);
    x -= textWidth;
    SetColour(cr, palette.ink);
    DrawText(cr, item->label, x, y, 12 * u);
    x -= 26 * u;
    if (item->filled) {
      SetColour(cr, item->colour, palette.windowAlpha);
      cairo_rectangle(cr, x, y - 10 * u, 20 * u, 12 * u);
      cairo_fill(cr);
    } else {
      SetColour(cr, item->colour);
      cairo_set_line_width(cr, 2.2 * u);
      cairo_move_to(cr, x, y - 4 * u);
      cairo_line_to(cr, x + 20 * u, y - 4 * u);
      cairo_stroke(cr);
    }
    x -= 18 * u;
  }
}

}  // namespace

double PlotTopMhz(const PlotPicture& plot) {
  double highest = 30;
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    if (std::isfinite(plot.mufMhz[hour])) highest = std::max<double>(highest, plot.mufMhz[hour]);
    if (std::isfinite(plot.lufMhz[hour])) highest = std::max<double>(highest, plot.lufMhz[hour]);
  }
  // The frequency's line stands at least 1 MHz below the top, clear of the frame.
  if (std::isfinite(plot.frequencyMhz)) {
    highest = std::max<double>(highest, plot.frequencyMhz + 1.0);
  }
  for (const PlotBand& band : plot.bands) highest = std::max(highest, band.highMhz);
  // Never beyond the model's range of 50 MHz and the frequency's of 50, plus room for a label.
  return std::min(std::ceil(highest / 5) * 5, 55.0);
}

std::string OpenHoursText(const std::array<bool, 24>& open, double frequencyMhz) {
  const std::string frequency = FixedDecimals(frequencyMhz, 3) + " MHz";
  const int count = static_cast<int>(std::count(open.begin(), open.end(), true));
  if (count == 0) return "Closed all day at " + frequency;
  if (count == HoursPerDay) return "Open at " + frequency + " all day";
  // Start at a closed hour so that a run across midnight is read as one.
  int start = 0;
  while (open[start]) ++start;
  std::vector<std::string> runs;
  for (int step = 1; step <= HoursPerDay; ++step) {
    const int hour = (start + step) % HoursPerDay;
    if (!open[hour]) continue;
    int last = hour;
    while (open[(last + 1) % HoursPerDay]) {
      last = (last + 1) % HoursPerDay;
      ++step;
    }
    runs.push_back(last == hour ? TwoDigits(hour) : TwoDigits(hour) + "-" + TwoDigits(last));
  }
  std::string text = "Open at " + frequency + " at ";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += runs[i];
  }
  return text + " UTC (" + std::to_string(count) + (count == 1 ? " hour)" : " hours)");
}

std::string DrawPlot(const PlotPicture& plot, PictureFormat format) {
  return RenderPicture(format, plot.size, [&](cairo_t* cr) {
    const Palette& palette = PaletteOf(plot.theme);
    const PlotLayout at = PlotLayoutOf(plot);
    const PlotLabels labels = LayOutPlotLabels(plot);
    SetColour(cr, palette.background);
    cairo_paint(cr);
    if (at.title) DrawTitle(cr, plot, at);
    DrawAxes(cr, plot, at);
    DrawBands(cr, plot, at, labels);

    const std::vector<CurvePoint> luf = Curve(plot.lufMhz, plot.minuteUtc);
    const std::vector<CurvePoint> muf = Curve(plot.mufMhz, plot.minuteUtc);
    cairo_save(cr);
    cairo_rectangle(cr, at.left, at.top, at.right - at.left, at.bottom - at.top);
    cairo_clip(cr);
    DrawWindow(cr, palette, at, luf, muf);
    DrawFrequency(cr, plot, at);
    DrawCurve(cr, at, luf, palette.luf);
    DrawCurve(cr, at, muf, palette.muf);
    cairo_restore(cr);

    DrawNow(cr, plot, at);
    DrawPlotLabels(cr, plot, labels);
    if (at.caption) DrawCaption(cr, plot, at);
  });
}

}  // namespace wavco
