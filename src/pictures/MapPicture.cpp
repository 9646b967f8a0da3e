#include "pictures/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>

#include "pictures/Canvas.h"
#include "pictures/Coastlines.h"
#include "pictures/Daylight.h"
#include "pictures/OpenContour.h"
#include "platform/SharedWork.h"

namespace wavco {

namespace {

constexpr Rgb CoastInk = Rgb8(20, 20, 20);
constexpr Rgb OutlineInk = Rgb8(255, 255, 255);
constexpr Rgb OutlineHalo = Rgb8(0, 0, 0);
constexpr Rgb SunInk = Rgb8(255, 214, 0);
constexpr Rgb HomeInk = Rgb8(HomeMarkerColour.red, HomeMarkerColour.green, HomeMarkerColour.blue);
constexpr double NightAlpha = 0.5;
// Longitude step of the terminator's outline: fine enough to look smooth at any size allowed.
constexpr double TerminatorStepDeg = 0.25;
// Rows of cells or of pixels a thread colours at a time.
constexpr int RowsPerBand = 16;

void DrawTitle(cairo_t* cr, const MapPicture& map, const MapFrame& frame, double s) {
  const auto degrees = [](double value, const char* positive, const char* negative) {
    return FixedDecimals(std::fabs(value), 2) + "\u00B0 " + (value < 0 ? negative : positive);
  };
  const std::string title = "MUF from " + map.homeName + "  (" +
                            degrees(map.home.latitudeDeg, "N", "S") + ", " +
                            degrees(map.home.longitudeDeg, "E", "W") + ")";
  const std::string settings = map.dateText + " " + map.timeText + " UTC   \u00B7   " +
                               FixedDecimals(map.frequencyMhz, 3) +
                               " MHz   \u00B7   sunspot number " + ShortText(map.sunspotNumber);
  const double room = map.size.width - frame.left - 8 * s;
  SetColour(cr, Ink);
  DrawText(cr, title, frame.left, frame.top - 38 * s,
           FittedTextSize(cr, title, 19 * s, room, TextWeight::Bold), TextAlign::Left,
           TextWeight::Bold);
  DrawText(cr, settings, frame.left, frame.top - 14 * s,
           FittedTextSize(cr, settings, 13 * s, room));
}

// The cells as an image of the frame's size in pixels, each pixel of the colour of the cell
// under its centre (washed out where the cell is closed), drawn in one piece. Sampling here rather
// than letting the surface scale a small image keeps the cells' edges sharp in an SVG too, whose
// viewers smooth scaled images.
// The colours and the pixels are worked out in bands of rows on `jobs` threads, each pixel
// the same whichever thread sets it.
void DrawCells(cairo_t* cr, const MapGrid& grid, const ColourRange& range, const MapFrame& frame,
               int jobs) {
  const int width = std::max(1, static_cast<int>(std::lround(frame.width)));
  const int height = std::max(1, static_cast<int>(std::lround(frame.height)));
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;

  std::vector<std::uint32_t> colours(grid.cells.size());
  const auto bandsOf = [](int rows) {
    return static_cast<std::size_t>((rows + RowsPerBand - 1) / RowsPerBand);
  };
  ShareOutBlocks(bandsOf(grid.rows), jobs, [&](std::size_t band) {
    const std::size_t first = band * RowsPerBand * grid.columns;
    const std::size_t end = std::min(grid.cells.size(), (band + 1) * RowsPerBand * grid.columns);
    for (std::size_t i = first; i < end; ++i) {
      const Colour8 scale = ViridisColour(range.FractionOf(grid.cells[i].mufMhz));
      const Colour8 colour = grid.cells[i].open ? scale : ClosedColour(scale);
      colours[i] = static_cast<std::uint32_t>(colour.red) << 16 |
                   static_cast<std::uint32_t>(colour.green) << 8 |
                   static_cast<std::uint32_t>(colour.blue);
    }
  });
  std::vector<int> columnOf(width);
  for (int x = 0; x < width; ++x) {
    columnOf[x] = std::min(grid.columns - 1, static_cast<int>((x + 0.5) * grid.columns / width));
  }
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  ShareOutBlocks(bandsOf(height), jobs, [&](std::size_t band) {
    const int end = std::min(height, static_cast<int>(band + 1) * RowsPerBand);
    for (int y = static_cast<int>(band) * RowsPerBand; y < end; ++y) {
      const int row = std::min(grid.rows - 1, static_cast<int>((y + 0.5) * grid.rows / height));
      auto* pixel =
          reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < width; ++x) pixel[x] = colours[row * grid.columns + columnOf[x]];
    }
  });
  cairo_surface_mark_dirty(image.get());

  cairo_save(cr);
  cairo_translate(cr, frame.left, frame.top);
  cairo_scale(cr, frame.width / width, frame.height / height);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawGraticule(cairo_t* cr, const MapFrame& frame, double s) {
  SetColour(cr, Rgb8(255, 255, 255), 0.28);
  cairo_set_line_width(cr, 0.8 * s);
  for (int lon = -150; lon <= 150; lon += 30) {
    cairo_move_to(cr, frame.X(lon), frame.top);
    cairo_line_to(cr, frame.X(lon), frame.top + frame.height);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    cairo_move_to(cr, frame.left, frame.Y(lat));
    cairo_line_to(cr, frame.left + frame.width, frame.Y(lat));
  }
  cairo_stroke(cr);
}

// The night: the area beyond the terminator, closed along the pole that lies in it.
void DrawNight(cairo_t* cr, GeoPoint subsolar, const MapFrame& frame, double s) {
  const int steps = static_cast<int>(360 / TerminatorStepDeg);
  const auto trace = [&] {
    for (int i = 0; i <= steps; ++i) {
      const double lon = -180 + i * TerminatorStepDeg;
      const double lat = TerminatorLatitudeDeg(lon, subsolar);
      if (i == 0) {
        cairo_move_to(cr, frame.X(lon), frame.Y(lat));
      } else {
        cairo_line_to(cr, frame.X(lon), frame.Y(lat));
      }
    }
  };
  trace();
  const double pole = NightLiesSouth(subsolar) ? -90 : 90;
  cairo_line_to(cr, frame.X(180), frame.Y(pole));
  cairo_line_to(cr, frame.X(-180), frame.Y(pole));
  cairo_close_path(cr);
  SetColour(cr, Rgb8(0, 0, 0), NightAlpha);
  cairo_fill(cr);

  trace();
  SetColour(cr, Rgb8(255, 255, 255), 0.75);
  cairo_set_line_width(cr, 1.2 * s);
  cairo_stroke(cr);
}

// The open region's boundary, smooth between the cells' centres (OpenRegionContour).
void TraceOpenOutline(cairo_t* cr, const MapGrid& grid, double frequencyMhz, const MapFrame& frame,
                      int jobs) {
  const double cellWidth = frame.width / grid.columns;
  const double cellHeight = frame.height / grid.rows;
  for (const ContourSegment& segment : OpenRegionContour(grid, frequencyMhz, jobs)) {
    cairo_move_to(cr, frame.left + segment.from.x * cellWidth,
                  frame.top + segment.from.y * cellHeight);
    cairo_line_to(cr, frame.left + segment.to.x * cellWidth, frame.top + segment.to.y * cellHeight);
  }
}

// The open region's line: a white line on a dark halo, readable on every colour of the scale.
void StrokeOpenOutline(cairo_t* cr, double s) {
  SetColour(cr, OutlineHalo, 0.8);
  cairo_set_line_width(cr, 3.4 * s);
  cairo_stroke_preserve(cr);
  SetColour(cr, OutlineInk);
  cairo_set_line_width(cr, 1.6 * s);
  cairo_stroke(cr);
}

void DrawOpenOutline(cairo_t* cr, const MapGrid& grid, double frequencyMhz, const MapFrame& frame,
                     double s, int jobs) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TraceOpenOutline(cr, grid, frequencyMhz, frame, jobs);
  StrokeOpenOutline(cr, s);
  cairo_restore(cr);
}

void DrawCoastlines(cairo_t* cr, const MapFrame& frame, double s) {
  for (const Coastline& line : BuiltInCoastlines()) {
    cairo_move_to(cr, frame.X(line.front().longitudeDeg), frame.Y(line.front().latitudeDeg));
    for (const GeoPoint& point : line) {
      cairo_line_to(cr, frame.X(point.longitudeDeg), frame.Y(point.latitudeDeg));
    }
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, CoastInk, 0.9);
  cairo_set_line_width(cr, 1.0 * s);
  cairo_stroke(cr);
}

void DrawSun(cairo_t* cr, double x, double y, double s) {
  cairo_arc(cr, x, y, 6 * s, 0, 2 * std::numbers::pi);
  SetColour(cr, SunInk);
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb8(120, 80, 0));
  cairo_set_line_width(cr, 1.2 * s);
  cairo_stroke(cr);
}

// A red disc in a white ring edged in black: seen on every colour of the scale, by day and by
// night.
void DrawHome(cairo_t* cr, double x, double y, double s) {
  cairo_arc(cr, x, y, 8.5 * s, 0, 2 * std::numbers::pi);
  SetColour(cr, Rgb8(0, 0, 0));
  cairo_fill(cr);
  cairo_arc(cr, x, y, 7.3 * s, 0, 2 * std::numbers::pi);
  SetColour(cr, Rgb8(255, 255, 255));
  cairo_fill(cr);
  cairo_arc(cr, x, y, 5 * s, 0, 2 * std::numbers::pi);
  SetColour(cr, HomeInk);
  cairo_fill(cr);
}

// Whether the key of the marks stands on a line of its own under the scale: in a picture too
// narrow for both on one line.
bool KeyOnItsOwnLine(PictureSize size, double s) { return size.width - 32 * s < 720 * s; }

void DrawLegend(cairo_t* cr, const MapPicture& map, const ColourRange& range, const MapFrame& frame,
                double s) {
  const std::string openLabel = "open at " + FixedDecimals(map.frequencyMhz, 3) + " MHz";
  const std::string scaleLabel = "MUF (MHz)";
  // Each mark of the key takes its sample (26) and a gap (18) besides its label; the scale's
  // bar takes what the key and its own label leave, up to its usual width.
  double keyWidth = 0;
  for (const std::string& text : {openLabel, std::string("closed"), std::string("night"),
                                  std::string("home"), std::string("sun overhead")}) {
    keyWidth += TextWidth(cr, text, 12 * s) + 44 * s;
  }
  const bool ownLine = KeyOnItsOwnLine(map.size, s);
  const double scaleLabelWidth = TextWidth(cr, scaleLabel, 12 * s) + 24 * s;
  const double room = frame.width - (ownLine ? 0 : keyWidth) - scaleLabelWidth;
  const double barLeft = frame.left;
  const double barTop = frame.top + frame.height + 14 * s;
  const double barWidth = std::max(std::min({frame.width * 0.45, 520 * s, room}), 60 * s);
  const double barHeight = 14 * s;
  const auto barX = [&](double mhz) { return barLeft + barWidth * range.FractionOf(mhz); };

  const int steps = std::max(2, static_cast<int>(barWidth));
  for (int i = 0; i < steps; ++i) {
    const Colour8 colour = ViridisColour((i + 0.5) / steps);
    SetColour(cr, Rgb8(colour.red, colour.green, colour.blue));
    cairo_rectangle(cr, barLeft + barWidth * i / steps, barTop, barWidth / steps + 0.5, barHeight);
    cairo_fill(cr);
  }
  SetColour(cr, Ink);
  cairo_set_line_width(cr, 1 * s);
  cairo_rectangle(cr, barLeft, barTop, barWidth, barHeight);
  cairo_stroke(cr);
  // A tick every 5 MHz; a number at every tick where the numbers have room, else at every
  // second or further one, so that they never run together.
  const double tickSpacing = barWidth * 5 / std::max(range.highMhz - range.lowMhz, 5.0);
  const double numberWidth = TextWidth(cr, FixedDecimals(range.highMhz, 0), 11 * s) + 6 * s;
  const int numberEvery = std::max(1, static_cast<int>(std::ceil(numberWidth / tickSpacing)));
  int tick = 0;
  for (double mhz = range.lowMhz; mhz <= range.highMhz + 1e-9; mhz += 5, ++tick) {
    cairo_move_to(cr, barX(mhz), barTop + barHeight);
    cairo_line_to(cr, barX(mhz), barTop + barHeight + 4 * s);
    cairo_stroke(cr);
    if (tick % numberEvery != 0) continue;
    DrawText(cr, FixedDecimals(mhz, 0), barX(mhz), barTop + barHeight + 16 * s, 11 * s,
             TextAlign::Centre);
  }
  DrawText(cr, scaleLabel, barLeft + barWidth + 10 * s, barTop + barHeight - 2 * s, 12 * s);
  // The frequency on the scale: cells of a colour to its right have a MUF above it.
  if (map.frequencyMhz >= range.lowMhz && map.frequencyMhz <= range.highMhz) {
    const double x = barX(map.frequencyMhz);
    cairo_move_to(cr, x, barTop - 1 * s);
    cairo_line_to(cr, x - 5 * s, barTop - 8 * s);
    cairo_line_to(cr, x + 5 * s, barTop - 8 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
  }

  // The key of the marks, on the same line at the right, or right-aligned on its own line
  // below, made smaller where it is still too wide.
  const double u = ownLine ? s * std::min(1.0, frame.width / keyWidth) : s;
  double x = frame.left + frame.width;
  const double y = ownLine ? barTop + barHeight + 36 * s : barTop + barHeight - 2 * s;
  const auto label = [&](const std::string& text) {
    x -= TextWidth(cr, text, 12 * u);
    SetColour(cr, Ink);
    DrawText(cr, text, x, y, 12 * u);
    x -= 26 * u;
  };
  label("sun overhead");
  DrawSun(cr, x + 10 * u, y - 4 * u, u);
  x -= 18 * u;
  label("home");
  DrawHome(cr, x + 10 * u, y - 4 * u, u);
  x -= 18 * u;
  label("night");
  SetColour(cr, Rgb8(0, 0, 0), NightAlpha);
  cairo_rectangle(cr, x, y - 11 * u, 20 * u, 14 * u);
  cairo_fill(cr);
  x -= 18 * u;
  // A closed cell's wash, on the colour of the middle of the scale.
  label("closed");
  const Colour8 washed = ClosedColour(ViridisColour(0.5));
  SetColour(cr, Rgb8(washed.red, washed.green, washed.blue));
  cairo_rectangle(cr, x, y - 11 * u, 20 * u, 14 * u);
  cairo_fill(cr);
  x -= 18 * u;
  label(openLabel);
  cairo_move_to(cr, x, y - 4 * u);
  cairo_line_to(cr, x + 20 * u, y - 4 * u);
  StrokeOpenOutline(cr, u);
}

}  // namespace

MapFrame MapFrameOf(PictureSize size) {
  const double s = ScaleOf(size, DefaultMapSize);
  const double margin = 16 * s;
  const double top = 66 * s;
  const double below = (KeyOnItsOwnLine(size, s) ? 84 : 58) * s;
  double width = size.width - 2 * margin;
  double height = width / 2;
  if (top + height + below > size.height) {
    height = std::max(size.height - top - below, 1.0);
    width = 2 * height;
  }
  // A picture taller than the map needs keeps the title, map and legend together in its middle.
  const double spare = std::max(size.height - (top + height + below), 0.0);
  return {(size.width - width) / 2, top + spare / 2, width, height};
}

std::string DrawMap(const MapPicture& map, const MapGrid& grid, PictureFormat format) {
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -lowest;
  for (const MapCell& cell : grid.cells) {
    lowest = std::min<double>(lowest, cell.mufMhz);
    highest = std::max<double>(highest, cell.mufMhz);
  }
  const ColourRange range = RoundedColourRange(lowest, highest);

  return RenderPicture(
      format, map.size,
      [&](cairo_t* cr) {
        const double s = ScaleOf(map.size, DefaultMapSize);
        const MapFrame frame = MapFrameOf(map.size);
        SetColour(cr, Rgb8(255, 255, 255));
        cairo_paint(cr);
        DrawTitle(cr, map, frame, s);

        const GeoPoint subsolar = SubsolarPoint(map.sun);
        cairo_save(cr);
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
        cairo_clip(cr);
        if (grid.rows > 0 && grid.columns > 0) DrawCells(cr, grid, range, frame, map.jobs);
        DrawGraticule(cr, frame, s);
        DrawNight(cr, subsolar, frame, s);
        DrawCoastlines(cr, frame, s);
        if (grid.rows > 0 && grid.columns > 0) {
          DrawOpenOutline(cr, grid, map.frequencyMhz, frame, s, map.jobs);
        }
        cairo_restore(cr);

        SetColour(cr, Ink);
        cairo_set_line_width(cr, 1 * s);
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
        cairo_stroke(cr);
        // The marks over the frame, so that one at its edge is whole.
        DrawSun(cr, frame.X(subsolar.longitudeDeg), frame.Y(subsolar.latitudeDeg), s);
        DrawHome(cr, frame.X(map.home.longitudeDeg), frame.Y(map.home.latitudeDeg), s);
        DrawLegend(cr, map, range, frame, s);
      },
      map.jobs);
}

}  // namespace wavco
