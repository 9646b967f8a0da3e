#include "pictures/BandsPicture.h"

#include <algorithm>

#include "pictures/Canvas.h"

namespace wavco {

namespace {

constexpr int HoursPerDay = 24;

constexpr Rgb Faint = Rgb8(110, 110, 110);
constexpr Rgb OpenFill = Rgb8(BandOpenColour.red, BandOpenColour.green, BandOpenColour.blue);
constexpr Rgb ClosedFill =
    Rgb8(BandClosedColour.red, BandClosedColour.green, BandClosedColour.blue);
constexpr Rgb NowInk = Rgb8(20, 20, 20);

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The grid's place in the picture, in pixels; every length scales with the picture.
struct GridLayout {
  double scale = 1;
  double left = 0, right = 0, top = 0, bottom = 0;
  int rows = 1;

  double ColumnWidth() const { return (right - left) / HoursPerDay; }
  double RowHeight() const { return (bottom - top) / rows; }
  double X(int hour) const { return left + ColumnWidth() * hour; }
  double Y(int row) const { return top + RowHeight() * row; }
};

GridLayout GridLayoutOf(const BandsPicture& bands) {
  const double width = bands.size.width;
  const double height = bands.size.height;
  const double s = ScaleOf(bands.size, DefaultBandsSize);
  return {s,      128 * s,         width - 24 * s,
          78 * s, height - 66 * s, std::max(1, static_cast<int>(bands.rows.size()))};
}

void DrawTitle(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const double s = at.scale;
  const double left = 24 * s;
  const double room = bands.size.width - left - 8 * s;
  const std::string title = bands.fromName + "  \u2192  " + bands.toName;
  const std::string settings = bands.dateText + "   \u00B7   sunspot number " +
                               ShortText(bands.sunspotNumber) + "   \u00B7   solar flux " +
                               ShortText(bands.solarFlux) +
                               "   \u00B7   each hour at :" + TwoDigits(bands.minuteUtc);
  SetColour(cr, Ink);
  DrawText(cr, title, left, 30 * s, FittedTextSize(cr, title, 19 * s, room, TextWeight::Bold),
           TextAlign::Left, TextWeight::Bold);
  DrawText(cr, settings, left, 54 * s, FittedTextSize(cr, settings, 13 * s, room));
}

// The cells, a thin white gap between them; open ones filled.
void DrawCells(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const double gap = std::max(1.0, 1.5 * at.scale);
  for (std::size_t row = 0; row < bands.rows.size(); ++row) {
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      SetColour(cr, bands.rows[row].open[hour] ? OpenFill : ClosedFill);
      cairo_rectangle(cr, at.X(hour) + gap / 2, at.Y(static_cast<int>(row)) + gap / 2,
                      at.ColumnWidth() - gap, at.RowHeight() - gap);
      cairo_fill(cr);
    }
  }
}

// Each band's name at the left of its row, its edges below it where the row has room.
void DrawBandLabels(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const double s = at.scale;
  const double rowHeight = at.RowHeight();
  const double nameSize = std::min(13 * s, rowHeight * 0.55);
  const bool edges = rowHeight >= 30 * s;
  const double x = at.left - 10 * s;
  for (std::size_t row = 0; row < bands.rows.size(); ++row) {
    const double middle = at.Y(static_cast<int>(row)) + rowHeight / 2;
    SetColour(cr, Ink);
    if (!edges) {
      DrawText(cr, bands.rows[row].label, x, middle + nameSize * 0.36, nameSize, TextAlign::Right,
               TextWeight::Bold);
      continue;
    }
    DrawText(cr, bands.rows[row].label, x, middle - 1 * s, nameSize, TextAlign::Right,
             TextWeight::Bold);
    SetColour(cr, Faint);
    const double edgeSize = FittedTextSize(cr, bands.rows[row].edges, 10 * s, at.left - 18 * s);
    DrawText(cr, bands.rows[row].edges, x, middle + 12 * s, edgeSize, TextAlign::Right);
  }
}

// The hours under their columns: every hour where the columns have room for two digits, else
// every third.
void DrawHours(cairo_t* cr, const GridLayout& at) {
  const double s = at.scale;
  const double size = 11 * s;
  const int step = at.ColumnWidth() >= TextWidth(cr, "00", size) + 4 * s ? 1 : 3;
  SetColour(cr, Ink);
  for (int hour = 0; hour < HoursPerDay; hour += step) {
    DrawText(cr, TwoDigits(hour), at.X(hour) + at.ColumnWidth() / 2, at.bottom + 16 * s, size,
             TextAlign::Centre);
  }
}

// The current hour's column framed, its time below the hours.
void DrawNow(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const double s = at.scale;
  const double x = at.X(bands.nowHour);
  SetColour(cr, NowInk);
  cairo_set_line_width(cr, std::max(2.0, 2.5 * s));
  cairo_rectangle(cr, x, at.top, at.ColumnWidth(), at.bottom - at.top);
  cairo_stroke(cr);
  const std::string label = "now " + TwoDigits(bands.nowHour) + ":" + TwoDigits(bands.minuteUtc);
  const double size = 11 * s;
  const double width = TextWidth(cr, label, size, TextWeight::Bold);
  const double centre = std::clamp(x + at.ColumnWidth() / 2, at.left + width / 2,
                                   bands.size.width - 8 * s - width / 2);
  DrawText(cr, label, centre, at.bottom + 33 * s, size, TextAlign::Centre, TextWeight::Bold);
  // A tick from the label up to the column.
  cairo_set_line_width(cr, 1.2 * s);
  cairo_move_to(cr, x + at.ColumnWidth() / 2, at.bottom + 2 * s);
  cairo_line_to(cr, x + at.ColumnWidth() / 2, at.bottom + 5 * s);
  cairo_stroke(cr);
}

// "UTC (hours)" at the left under the band names, and the key of the cells at the right.
void DrawKey(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const double s = at.scale;
  const double y = bands.size.height - 14 * s;
  SetColour(cr, Ink);
  DrawText(cr, "UTC (hours)", at.left, y, 12 * s);
  double x = at.right;
  const auto swatch = [&](const char* label, Rgb fill) {
    x -= TextWidth(cr, label, 12 * s);
    SetColour(cr, Ink);
    DrawText(cr, label, x, y, 12 * s);
    x -= 24 * s;
    SetColour(cr, fill);
    cairo_rectangle(cr, x, y - 10 * s, 18 * s, 12 * s);
    cairo_fill(cr);
    x -= 16 * s;
  };
  swatch("closed", ClosedFill);
  swatch("open", OpenFill);
}

}  // namespace

BandsGrid BandsGridOf(const BandsPicture& bands) {
  const GridLayout at = GridLayoutOf(bands);
  return {at.left, at.top, at.right - at.left, at.bottom - at.top, at.rows};
}

std::string DrawBandsPicture(const BandsPicture& bands, PictureFormat format) {
  return RenderPicture(format, bands.size, [&](cairo_t* cr) {
    const GridLayout at = GridLayoutOf(bands);
    SetColour(cr, Rgb8(255, 255, 255));
    cairo_paint(cr);
    DrawTitle(cr, bands, at);
    DrawCells(cr, bands, at);
    DrawBandLabels(cr, bands, at);
    DrawHours(cr, at);
    DrawNow(cr, bands, at);
    DrawKey(cr, bands, at);
  });
}

}  // namespace wavco
