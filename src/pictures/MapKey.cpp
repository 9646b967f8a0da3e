// The map's key and marks: the colour scale with its numbers, and the samples of the open
// region's line, the closed cells, the greyline, the night, home, the far end and the sun.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pictures/MapDrawing.h"

namespace wavco {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr Rgb SunInk = Rgb8(255, 214, 0);
constexpr Rgb SunEdge = Rgb8(120, 80, 0);

// Each item's sample, the gap to its label and the gap to the next item, in type units.
constexpr double SampleWidth = 20;
constexpr double SampleGap = 6;
constexpr double ItemGap = 18;
constexpr double KeyTextSize = 12;
constexpr double NumberSize = 11;
constexpr double LineHeight = 20;

std::string ScaleLabel() { return "MUF (MHz)"; }

}  // namespace

double MarkScale(const MapLayout& layout) { return std::max(layout.scale, 0.8); }

void DrawHomeMark(cairo_t* cr, double x, double y, double m) {
  // A house: its walls and roof, red in a white edge edged in black, seen on every colour of
  // the scale by day and by night; home's point in the middle of its walls.
  const auto house = [&] {
    cairo_move_to(cr, x - 5 * m, y + 5 * m);
    cairo_line_to(cr, x + 5 * m, y + 5 * m);
    cairo_line_to(cr, x + 5 * m, y - 2.5 * m);
    cairo_line_to(cr, x + 7 * m, y - 2.5 * m);
    cairo_line_to(cr, x, y - 9 * m);
    cairo_line_to(cr, x - 7 * m, y - 2.5 * m);
    cairo_line_to(cr, x - 5 * m, y - 2.5 * m);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  house();
  SetColour(cr, Rgb8(0, 0, 0));
  cairo_set_line_width(cr, 4.4 * m);
  cairo_stroke(cr);
  house();
  SetColour(cr, Rgb8(255, 255, 255));
  cairo_set_line_width(cr, 2.2 * m);
  cairo_stroke_preserve(cr);
  SetColour(cr, HomeMarkerColour);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawSunMark(cairo_t* cr, double x, double y, double m) {
  // A disc with eight rays.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const double width : {3.4 * m, 1.6 * m}) {
    for (int ray = 0; ray < 8; ++ray) {
      const double angle = ray * TwoPi / 8;
      cairo_move_to(cr, x + 7.5 * m * std::cos(angle), y + 7.5 * m * std::sin(angle));
      cairo_line_to(cr, x + 11 * m * std::cos(angle), y + 11 * m * std::sin(angle));
    }
    SetColour(cr, width > 2 * m ? SunEdge : SunInk);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  cairo_arc(cr, x, y, 5.5 * m, 0, TwoPi);
  SetColour(cr, SunInk);
  cairo_fill_preserve(cr);
  SetColour(cr, SunEdge);
  cairo_set_line_width(cr, 1.3 * m);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawFarEndMark(cairo_t* cr, double x, double y, double m) {
  // A ring of the path's colour round a white ring and its centre, edged in black.
  const struct {
    double radius;
    Colour8 colour;
  } discs[] = {{8.4, {0, 0, 0}}, {7.2, PathColour}, {4.4, {255, 255, 255}}, {2.4, PathColour}};
  for (const auto& disc : discs) {
    cairo_arc(cr, x, y, disc.radius * m, 0, TwoPi);
    SetColour(cr, disc.colour);
    cairo_fill(cr);
  }
}

void StrokeOpenOutline(cairo_t* cr, double s) {
  SetColour(cr, Rgb8(0, 0, 0), 0.8);
  cairo_set_line_width(cr, 3.4 * s);
  cairo_stroke_preserve(cr);
  SetColour(cr, Rgb8(255, 255, 255));
  cairo_set_line_width(cr, 1.6 * s);
  cairo_stroke(cr);
}

Colour8 KeyShadeColour(MapMark mark, const Palette& palette) {
  const Colour8 middle = ViridisColour(0.5);
  const auto shaded = [&](double shade) {
    const auto part = [&](int component) {
      return static_cast<int>(std::lround(component * (1 - shade)));
    };
    return Colour8{part(middle.red), part(middle.green), part(middle.blue)};
  };
  switch (mark) {
    case MapMark::Closed:
      return ClosedColour(middle, palette.closedWash);
    case MapMark::Greyline:
      return shaded(TwilightShade);
    case MapMark::Night:
      return shaded(NightShade);
    default:
      return middle;
  }
}

MapKeyRoom LayOutMapKey(cairo_t* cr, const MapPicture& map, double width, double u, int extraLines,
                        bool column) {
  MapKeyRoom room;
  const double labelWidth = TextWidth(cr, ScaleLabel(), KeyTextSize * u);
  room.barWidth = column ? width - 10 * u - labelWidth : std::clamp(width * 0.45, 100 * u, 520 * u);
  room.barWidth = std::max(std::min(room.barWidth, width - 10 * u - labelWidth), 40 * u);

  struct Item {
    MapMark mark;
    std::string label;
  };
  std::vector<Item> items = {
      {MapMark::Open, "open at " + FixedDecimals(map.frequencyMhz, 3) + " MHz"},
      {MapMark::Closed, "closed"},
      {MapMark::Greyline, "greyline"},
      {MapMark::Night, "night"},
      {MapMark::Home, "home"}};
  if (map.farEnd) {
    const double nameRoom = column ? width - (SampleWidth + SampleGap) * u : 160 * u;
    items.push_back(
        {MapMark::FarEnd, TextCutToWidth(cr, map.farEnd->name, KeyTextSize * u, nameRoom)});
  }
  items.push_back({MapMark::Sun, "sun overhead"});

  // The lines, each filled in the items' order while it has room; what no line has room for is
  // left out, the last items first. Beside the map the scale's line holds none.
  const double firstLineLeft = column ? width : room.barWidth + 10 * u + labelWidth + 24 * u;
  std::vector<std::vector<std::pair<Item, double>>> lines(1);
  double used = 0;
  for (const Item& item : items) {
    const double itemWidth =
        (SampleWidth + SampleGap) * u + TextWidth(cr, item.label, KeyTextSize * u);
    if (item.label.empty() || itemWidth > width) continue;
    const double lineWidth = lines.size() == 1 ? width - firstLineLeft : width;
    const double needed = used + (used > 0 ? ItemGap * u : 0) + itemWidth;
    if (needed <= lineWidth && !(column && used > 0)) {
      lines.back().emplace_back(item, itemWidth);
      used = needed;
      continue;
    }
    if (static_cast<int>(lines.size()) > extraLines) break;
    lines.emplace_back();
    lines.back().emplace_back(item, itemWidth);
    used = itemWidth;
  }
  // Below the map each line to the right edge; beside it each item at the left.
  const double firstBaseline = 12 * u + 12 * u - 1 * u;
  const double numbersBaseline = 12 * u + 12 * u + 14 * u;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const double baseline =
        line == 0 ? firstBaseline : numbersBaseline + LineHeight * u * static_cast<double>(line);
    double x = width;
    for (auto item = lines[line].rbegin(); item != lines[line].rend(); ++item) {
      x -= item->second;
      room.items.push_back({item->first.mark, item->first.label, column ? 0 : x, baseline});
      x -= ItemGap * u;
    }
  }
  const bool keyOnFirst = !lines.front().empty();
  const int keyLines = static_cast<int>(lines.size()) - (keyOnFirst ? 0 : 1);
  room.height = 44 * u + LineHeight * u * std::max(0, keyLines - (keyOnFirst ? 1 : 0));
  return room;
}

void DrawMapKey(cairo_t* cr, const MapPicture& map, const MapLayout& layout,
                const ColourRange& range) {
  const Palette& palette = PaletteOf(map.theme);
  const double u = layout.textScale;
  const double s = layout.scale;
  const MapKeyLayout& key = layout.key;
  const double barLeft = key.left;
  const double barTop = key.barTop;
  const auto barX = [&](double mhz) { return barLeft + key.barWidth * range.FractionOf(mhz); };

  const int steps = std::max(2, static_cast<int>(key.barWidth));
  for (int i = 0; i < steps; ++i) {
    SetColour(cr, ViridisColour((i + 0.5) / steps));
    cairo_rectangle(cr, barLeft + key.barWidth * i / steps, barTop, key.barWidth / steps + 0.5,
                    key.barHeight);
    cairo_fill(cr);
  }
  SetColour(cr, palette.ink);
  cairo_set_line_width(cr, std::max(1.0, 1 * s));
  cairo_rectangle(cr, barLeft, barTop, key.barWidth, key.barHeight);
  cairo_stroke(cr);
  // A tick every 5 MHz; a number at every tick where the numbers have room, else at every
  // second or further one, so that they never run together.
  const double tickSpacing = key.barWidth * 5 / std::max(range.highMhz - range.lowMhz, 5.0);
  const double numberWidth = TextWidth(cr, FixedDecimals(range.highMhz, 0), NumberSize * u) + 6 * u;
  const int numberEvery = std::max(1, static_cast<int>(std::ceil(numberWidth / tickSpacing)));
  int tick = 0;
  for (double mhz = range.lowMhz; mhz <= range.highMhz + 1e-9; mhz += 5, ++tick) {
    cairo_move_to(cr, barX(mhz), barTop + key.barHeight);
    cairo_line_to(cr, barX(mhz), barTop + key.barHeight + 4 * u);
    cairo_stroke(cr);
    if (tick % numberEvery != 0) continue;
    DrawText(cr, FixedDecimals(mhz, 0), barX(mhz), barTop + key.barHeight + 14 * u, NumberSize * u,
             TextAlign::Centre);
  }
  DrawText(cr, ScaleLabel(), barLeft + key.barWidth + 10 * u, barTop + key.barHeight - 1 * u,
           KeyTextSize * u);
  // The frequency on the scale: cells of a colour to its right have a MUF above it.
  if (map.frequencyMhz >= range.lowMhz && map.frequencyMhz <= range.highMhz) {
    const double x = barX(map.frequencyMhz);
    cairo_move_to(cr, x, barTop - 1 * u);
    cairo_line_to(cr, x - 5 * u, barTop - 8 * u);
    cairo_line_to(cr, x + 5 * u, barTop - 8 * u);
    cairo_close_path(cr);
    cairo_fill(cr);
  }

  const double m = std::min(MarkScale(layout), u);
  for (const PlacedKeyItem& item : key.items) {
    const double x = item.x;
    const double y = item.baseline;
    const double middle = y - 4 * u;
    switch (item.mark) {
      case MapMark::Open:
        cairo_move_to(cr, x, middle);
        cairo_line_to(cr, x + SampleWidth * u, middle);
        StrokeOpenOutline(cr, u);
        break;
      case MapMark::Closed:
      case MapMark::Greyline:
      case MapMark::Night:
        SetColour(cr, KeyShadeColour(item.mark, palette));
        cairo_rectangle(cr, x, y - 11 * u, SampleWidth * u, 14 * u);
        cairo_fill(cr);
        break;
      case MapMark::Home:
        DrawHomeMark(cr, x + SampleWidth * u / 2, middle, m);
        break;
      case MapMark::FarEnd:
        DrawFarEndMark(cr, x + SampleWidth * u / 2, middle, m);
        break;
      case MapMark::Sun:
        DrawSunMark(cr, x + SampleWidth * u / 2, middle, m);
        break;
    }
    SetColour(cr, palette.ink);
    DrawText(cr, item.label, x + (SampleWidth + SampleGap) * u, y, KeyTextSize * u);
  }
}

}  // namespace wavco
