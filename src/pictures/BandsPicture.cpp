#include "pictures/BandsPicture.h"

#include <algorithm>
#include <cmath>

#include "pictures/Canvas.h"

namespace wavco {

namespace {

constexpr int HoursPerDay = 24;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The grid's place in the picture, in pixels, and what the picture has room for; lines scale
// with the picture, type with TextScaleOf.
struct GridLayout {
  double scale = 1;
  double textScale = 1;
  double left = 0, right = 0, top = 0, bottom = 0;
  int rows = 1;
  bool title = true;  // the path and settings above the grid
  bool key = true;    // "UTC (hours)" and the key of the cells at the foot
  bool edges = true;  // each band's edges below its name

  double ColumnWidth() const { return (right - left) / HoursPerDay; }
  double RowHeight() const { return (bottom - top) / rows; }
  double X(int hour) const { return left + ColumnWidth() * hour; }
  double Y(int row) const { return top + RowHeight() * row; }
};

GridLayout GridLayoutOf(const BandsPicture& bands) {
  GridLayout at;
  const double width = bands.size.width;
  const double height = bands.size.height;
  at.scale = ScaleOf(bands.size, DefaultBandsSize);
  at.textScale = TextScaleOf(bands.size, DefaultBandsSize);
  at.rows = std::max(1, static_cast<int>(bands.rows.size()));
  const double u = at.textScale;
  const double w = width / u;
  const double h = height / u;
  at.title = h >= 330 && w >= 480;
  at.key = h >= 260 && w >= 360;
  at.top = at.title ? 78 * u : 10 * u;
  at.bottom = height - (at.key ? 66 : 42) * u;
  if (at.bottom <= at.top) at.bottom = at.top + 1;
  at.edges = at.RowHeight() >= 30 * u && w >= 600;
  at.left = (at.edges ? 128 : 56) * u;
  at.right = width - std::max(24 * at.scale, 8 * u);
  if (at.right <= at.left) at.right = at.left + 1;
  return at;
}

void DrawTitle(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const double u = at.textScale;
  const double left = 24 * u;
  const double room = bands.size.width - left - 8 * u;
  const std::string title = bands.fromName + "  \u2192  " + bands.toName;
  const std::string settings = bands.dateText + "   \u00B7   sunspot number " +
                               ShortText(bands.sunspotNumber) + "   \u00B7   solar flux " +
                               ShortText(bands.solarFlux) +
                               "   \u00B7   each hour at :" + TwoDigits(bands.minuteUtc);
  SetColour(cr, PaletteOf(bands.theme).ink);
  const double titleSize = FittedTextSize(cr, title, 19 * u, room, TextWeight::Bold);
  DrawText(cr, TextCutToWidth(cr, title, titleSize, room, TextWeight::Bold), left, 30 * u,
           titleSize, TextAlign::Left, TextWeight::Bold);
  const double settingsSize = FittedTextSize(cr, settings, 13 * u, room);
  DrawText(cr, TextCutToWidth(cr, settings, settingsSize, room), left, 54 * u, settingsSize);
}

// The cells, a thin gap of the ground between them; open ones filled.
void DrawCells(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const Palette& palette = PaletteOf(bands.theme);
  const double gap = std::max(1.0, 1.5 * at.scale);
  for (std::size_t row = 0; row < bands.rows.size(); ++row) {
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      SetColour(cr, bands.rows[row].open[hour] ? palette.bandOpen : palette.bandClosed);
      cairo_rectangle(cr, at.X(hour) + gap / 2, at.Y(static_cast<int>(row)) + gap / 2,
                      at.ColumnWidth() - gap, at.RowHeight() - gap);
      cairo_fill(cr);
    }
  }
}

// Each band's name at the left of its row, its edges below it where the rows have room; rows
// too low for a name each are named every second or third row, from the top.
void DrawBandLabels(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const Palette& palette = PaletteOf(bands.theme);
  const double u = at.textScale;
  const double rowHeight = at.RowHeight();
  const double nameSize = std::max(MinimumTextPx, std::min(13 * u, rowHeight * 0.55));
  const int every = std::max(1, static_cast<int>(std::ceil(nameSize * 1.15 / rowHeight)));
  const double x = at.left - 10 * u;
  for (std::size_t row = 0; row < bands.rows.size(); row += every) {
    const double middle = at.Y(static_cast<int>(row)) + rowHeight / 2;
    SetColour(cr, palette.ink);
    if (!at.edges) {
      DrawText(cr, bands.rows[row].label, x, middle + nameSize * 0.36, nameSize, TextAlign::Right,
               TextWeight::Bold);
      continue;
    }
    DrawText(cr, bands.rows[row].label, x, middle - 1 * u, nameSize, TextAlign::Right,
             TextWeight::Bold);
    SetColour(cr, palette.faintInk);
    const double edgeSize = 11 * u;
    DrawText(cr, TextCutToWidth(cr, bands.rows[row].edges, edgeSize, at.left - 18 * u), x,
             middle + 12 * u, edgeSize, TextAlign::Right);
  }
}

// The hours under their columns: every hour where the columns have room for two digits, else
// every third or sixth.
void DrawHours(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const double u = at.textScale;
  const double size = 11 * u;
  const double digits = TextWidth(cr, "00", size) + 4 * u;
  const int step = at.ColumnWidth() >= digits ? 1 : at.ColumnWidth() * 3 >= digits * 1.5 ? 3 : 6;
  SetColour(cr, PaletteOf(bands.theme).ink);
  for (int hour = 0; hour < HoursPerDay; hour += step) {
    DrawText(cr, TwoDigits(hour), at.X(hour) + at.ColumnWidth() / 2, at.bottom + 16 * u, size,
             TextAlign::Centre);
  }
}

// The current hour's column framed, its time below the hours.
void DrawNow(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const Palette& palette = PaletteOf(bands.theme);
  const double s = at.scale;
  const double u = at.textScale;
  const double x = at.X(bands.nowHour);
  SetColour(cr, palette.nowFrame);
  cairo_set_line_width(cr, std::max(2.0, 2.5 * s));
  cairo_rectangle(cr, x, at.top, at.ColumnWidth(), at.bottom - at.top);
  cairo_stroke(cr);
  const std::string label = "now " + TwoDigits(bands.nowHour) + ":" + TwoDigits(bands.minuteUtc);
  const double size = 11 * u;
  const double width = TextWidth(cr, label, size, TextWeight::Bold);
  const double centre = std::clamp(x + at.ColumnWidth() / 2, at.left + width / 2,
                                   bands.size.width - 4 * u - width / 2);
  SetColour(cr, palette.ink);
  DrawText(cr, label, centre, at.bottom + 33 * u, size, TextAlign::Centre, TextWeight::Bold);
  // A tick from the label up to the column.
  cairo_set_line_width(cr, 1.2 * s);
  cairo_move_to(cr, x + at.ColumnWidth() / 2, at.bottom + 2 * s);
  cairo_line_to(cr, x + at.ColumnWidth() / 2, at.bottom + 5 * s);
  cairo_stroke(cr);
}

// "UTC (hours)" at the left under the band names, and the key of the cells at the right.
void DrawKey(cairo_t* cr, const BandsPicture& bands, const GridLayout& at) {
  const Palette& palette = PaletteOf(bands.theme);
  const double u = at.textScale;
  const double y = bands.size.height - 14 * u;
  SetColour(cr, palette.ink);
  DrawText(cr, "UTC (hours)", at.left, y, 12 * u);
  double x = at.right;
  const auto swatch = [&](const char* label, Colour8 fill) {
    x -= TextWidth(cr, label, 12 * u);
    SetColour(cr, palette.ink);
    DrawText(cr, label, x, y, 12 * u);
    x -= 24 * u;
    SetColour(cr, fill);
    cairo_rectangle(cr, x, y - 10 * u, 18 * u, 12 * u);
    cairo_fill(cr);
    // The closed cells' grey is near the ground: an edge shows the swatch.
    SetColour(cr, palette.faintInk);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y - 10 * u + 0.5, 18 * u - 1, 12 * u - 1);
    cairo_stroke(cr);
    x -= 16 * u;
  };
  swatch("closed", palette.bandClosed);
  swatch("open", palette.bandOpen);
}

}  // namespace

BandsGrid BandsGridOf(const BandsPicture& bands) {
  const GridLayout at = GridLayoutOf(bands);
  return {at.left, at.top, at.right - at.left, at.bottom - at.top, at.rows};
}

std::string DrawBandsPicture(const BandsPicture& bands, PictureFormat format) {
  return RenderPicture(format, bands.size, [&](cairo_t* cr) {
    const GridLayout at = GridLayoutOf(bands);
    SetColour(cr, PaletteOf(bands.theme).background);
    cairo_paint(cr);
    if (at.title) DrawTitle(cr, bands, at);
    DrawCells(cr, bands, at);
    DrawBandLabels(cr, bands, at);
    DrawHours(cr, bands, at);
    DrawNow(cr, bands, at);
    if (at.key) DrawKey(cr, bands, at);
  });
}

}  // namespace wavco
