// The layers of the map under its marks and key: the cells with the night and the greyline,
// the graticule or the azimuthal map's spokes and rings, the terminator, the coastlines, the
// open region's outline and the path to the far end.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>

#include "pictures/Coastlines.h"
#include "pictures/Daylight.h"
#include "pictures/MapDrawing.h"
#include "pictures/OpenContour.h"
#include "platform/SharedWork.h"

namespace wavco {

namespace {

constexpr double Radians = std::numbers::pi / 180;
// Half the Earth's circumference in km: the azimuthal map's radius.
constexpr double HalfCircumferenceKm = 20015;
// Shared by the rings and their labels, so that the two stay in step.
constexpr double RingStepKm = 5000;
// Has to divide 90, or some of the labels N, E, S and W would be passed over.
constexpr int SpokeStepDeg = 30;
// The steps of the lines traced through the world: fine enough to look smooth at any size.
constexpr double CircleStepDeg = 0.5;

// Whether a point of the world lies in the night (below the twilight's end), in the greyline,
// or in daylight: the share of black over it.
double ShadeOf(double elevationSine) {
  // The sine rises steadily with elevation, so comparing sines does without an arcsine per pixel.
  // A sine of exactly 0 counts as daylight, one of exactly TwilightEndSine still as greyline.
  if (elevationSine >= 0) return 0;
  return elevationSine < TwilightEndSine ? NightShade : TwilightShade;
}

// One opaque ARGB32 pixel, darkened towards black: 200 at a shade of 0.25 becomes 150. With alpha
// at 255 cairo's premultiplied colours equal the plain ones. Components must lie in 0 to 255 and
// the shade in 0 to 1, or a channel would spill into its neighbour.
std::uint32_t Packed(Colour8 colour, double shade) {
  const auto part = [shade](int component) {
    return static_cast<std::uint32_t>(std::lround(component * (1 - shade)));
  };
  return 0xFF000000u | part(colour.red) << 16 | part(colour.green) << 8 | part(colour.blue);
}

// A line through the world's points as drawn on the map, broken where two neighbours are drawn
// far apart: across the antimeridian, or round the azimuthal map's rim near the antipode.
void TracePoints(cairo_t* cr, const MapView& view, const std::vector<GeoPoint>& points) {
  // On the rectangular map a step from 179.9 to -179.9 spans nearly the whole width, so half of it
  // tells a wrap from a real step. Neighbouring points must be drawn closer together than this
  // limit, or their line is broken.
  const double jump =
      view.projection == MapProjection::Equirectangular ? view.width / 2 : view.Radius() / 10;
  bool started = false;
  MapView::Pixel last;
  for (const GeoPoint& point : points) {
    const MapView::Pixel at = view.At(point);
    if (started && std::hypot(at.x - last.x, at.y - last.y) < jump) {
      cairo_line_to(cr, at.x, at.y);
    } else {
      cairo_move_to(cr, at.x, at.y);
    }
    started = true;
    last = at;
  }
}

// Rows of cells or of pixels a thread colours at a time.
constexpr int RowsPerBand = 16;

// Rounds up, so that 17 rows make two bands; no rows make none.
std::size_t BandsOf(int rows) {
  return static_cast<std::size_t>((rows + RowsPerBand - 1) / RowsPerBand);
}

// row(y) for every row y below `rows`, in bands of rows on `jobs` threads.
void ForBandsOfRows(int rows, int jobs, const std::function<void(int)>& row) {
  // Rows of different bands may run at the same time, so `row` must write to nothing that another
  // row uses. The last band is cut at `rows`.
  ShareOutBlocks(BandsOf(rows), jobs, [&](std::size_t band) {
    const int end = std::min(rows, static_cast<int>(band + 1) * RowsPerBand);
    for (int y = static_cast<int>(band) * RowsPerBand; y < end; ++y) row(y);
  });
}

// The circle of the points at an angular distance from a centre.
std::vector<GeoPoint> SmallCircle(GeoPoint centre, double radiusRad) {
  std::vector<GeoPoint> points;
  // Both 0 and 360 are included, so the last point falls back on the first and closes the circle.
  // Half degrees add up exactly in binary, so the loop does reach 360.
  for (double bearing = 0; bearing <= 360; bearing += CircleStepDeg) {
    points.push_back(PointAlong(centre, bearing, radiusRad));
  }
  return points;
}

}  // namespace

// Works in two passes: first the colour of each cell, then each pixel by looking its cell up, so
// that the colour scale is worked out once per cell however many pixels show it.
void DrawCells(cairo_t* cr, const MapPicture& map, const MapGrid& grid, const ColourRange& range,
               const MapView& view) {
  // At least one pixel each way, as the sizes are divided by below.
  const int width = std::max(1, static_cast<int>(std::lround(view.width)));
  const int height = std::max(1, static_cast<int>(std::lround(view.height)));
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  // Cairo reports a failed creation by the surface's status, not by a null pointer; the cells are
  // then left undrawn.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
  const bool cells = grid.rows > 0 && grid.columns > 0;
  const Palette& palette = PaletteOf(map.theme);

  // Runs parallel to grid.cells. Each band fills its own stretch of it, so the threads need no
  // lock.
  std::vector<Colour8> colours(grid.cells.size());
  ShareOutBlocks(BandsOf(grid.rows), map.jobs, [&](std::size_t band) {
    const std::size_t columns = static_cast<std::size_t>(grid.columns);
    const std::size_t end = std::min(grid.cells.size(), (band + 1) * RowsPerBand * columns);
    for (std::size_t i = band * RowsPerBand * columns; i < end; ++i) {
      const Colour8 scale = ViridisColour(range.FractionOf(grid.cells[i].mufMhz));
      colours[i] = grid.cells[i].open ? scale : ClosedColour(scale, palette.closedWash);
    }
  });
  const auto cellColour = [&](double latitudeDeg, double longitudeDeg) {
    if (!cells) return palette.background;
    // Truncation finds the row: of 180 rows, latitude 89.5 falls in row 0. Latitude -90 would give
    // row 180, one past the end, and is held to 179; longitude 180 is held to the last column
    // likewise.
    const int row =
        std::clamp(static_cast<int>((90 - latitudeDeg) / 180 * grid.rows), 0, grid.rows - 1);
    const int column = std::clamp(static_cast<int>((longitudeDeg + 180) / 360 * grid.columns), 0,
                                  grid.columns - 1);
    return colours[static_cast<std::size_t>(row * grid.columns + column)];
  };
  const GeoPoint sun = SubsolarPoint(map.sun);

  // Cairo asks for a flush before the pixels are written directly and for cairo_surface_mark_dirty
  // after, or it may work from stale contents.
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  const auto rowOf = [&](int y) {
    // The stride counts bytes and may exceed four per pixel, so the row is found in bytes before
    // the cast.
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
  };
  if (view.projection == MapProjection::Equirectangular) {
    // The sun's elevation by the row's latitude terms and the column's hour angle.
    std::vector<double> longitudes(width), cosHourAngle(width);
    for (int x = 0; x < width; ++x) {
      // The longitude of the pixel's centre: in an image 360 wide, column 0 lies at -179.5.
      longitudes[x] = -180 + 360 * (x + 0.5) / width;
      cosHourAngle[x] = std::cos((longitudes[x] - sun.longitudeDeg) * Radians);
    }
    const double sinSun = std::sin(sun.latitudeDeg * Radians);
    const double cosSun = std::cos(sun.latitudeDeg * Radians);
    ForBandsOfRows(height, map.jobs, [&](int y) {
      const double latitude = 90 - 180 * (y + 0.5) / height;
      // This and cosLat already hold the sun's factor, so each pixel needs one product and one sum
      // to get what SunElevationSine would give.
      const double sinLat = std::sin(latitude * Radians) * sinSun;
      const double cosLat = std::cos(latitude * Radians) * cosSun;
      std::uint32_t* pixel = rowOf(y);
      for (int x = 0; x < width; ++x) {
        pixel[x] =
            Packed(cellColour(latitude, longitudes[x]), ShadeOf(sinLat + cosLat * cosHourAngle[x]));
      }
    });
  } else {
    ForBandsOfRows(height, map.jobs, [&](int y) {
      std::uint32_t* pixel = rowOf(y);
      for (int x = 0; x < width; ++x) {
        // The pixel's centre on a disc of radius 1 about the middle of the image, with y growing
        // downwards.
        const DiscPoint disc{2 * (x + 0.5) / width - 1, 2 * (y + 0.5) / height - 1};
        const std::optional<GeoPoint> point = GeoPointOfDisc(view.home, disc);
        if (!point) {
          pixel[x] = 0;
          continue;
        }
        pixel[x] = Packed(cellColour(point->latitudeDeg, point->longitudeDeg),
                          ShadeOf(SunElevationSine(*point, sun)));
      }
    });
  }
  cairo_surface_mark_dirty(image.get());

  cairo_save(cr);
  cairo_translate(cr, view.left, view.top);
  // Stretches the whole-pixel image over the exact frame: 700 pixels onto a width of 700.4, for
  // instance.
  cairo_scale(cr, view.width / width, view.height / height);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawGraticule(cairo_t* cr, const MapPicture& map, const MapLayout& layout) {
  const MapView& view = layout.view;
  const Palette& palette = PaletteOf(map.theme);
  SetColour(cr, palette.graticule, palette.graticuleAlpha);
  cairo_set_line_width(cr, 0.8 * layout.scale);
  if (view.projection == MapProjection::Equirectangular) {
    // The meridians at 180 either way, like the poles below, are the frame's own edges and are
    // left out.
    for (int lon = -150; lon <= 150; lon += 30) {
      cairo_move_to(cr, view.X(lon), view.top);
      cairo_line_to(cr, view.X(lon), view.top + view.height);
    }
    for (int lat = -60; lat <= 60; lat += 30) {
      cairo_move_to(cr, view.left, view.Y(lat));
      cairo_line_to(cr, view.left + view.width, view.Y(lat));
    }
    cairo_stroke(cr);
    return;
  }
  // The bearing spokes from home and the rings of distance round it.
  for (int bearing = 0; bearing < 360; bearing += SpokeStepDeg) {
    // Bearings run clockwise from north while y grows downwards, hence the sine for x and the
    // subtracted cosine for y: bearing 90 points right.
    cairo_move_to(cr, view.CentreX(), view.CentreY());
    cairo_line_to(cr, view.CentreX() + view.Radius() * std::sin(bearing * Radians),
                  view.CentreY() - view.Radius() * std::cos(bearing * Radians));
  }
  // Stops short of 17,515 km, giving rings at 5000, 10,000 and 15,000; one at 20,000 would all but
  // coincide with the rim.
  for (double km = RingStepKm; km < HalfCircumferenceKm - RingStepKm / 2; km += RingStepKm) {
    // Without a new sub-path cairo would join each ring to the end of the line before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, view.CentreX(), view.CentreY(), view.Radius() * km / HalfCircumferenceKm, 0,
              2 * std::numbers::pi);
  }
  cairo_stroke(cr);
}

void DrawDaylightLines(cairo_t* cr, const MapPicture& map, const MapView& view, double s) {
  const GeoPoint sun = SubsolarPoint(map.sun);
  // The sun is on the horizon 90 degrees from the point beneath it.
  TracePoints(cr, view, SmallCircle(sun, std::numbers::pi / 2));
  SetColour(cr, Rgb8(255, 255, 255), 0.75);
  cairo_set_line_width(cr, 1.2 * s);
  cairo_stroke(cr);
  // The sine is negative below the horizon, so subtracting its arcsine widens the circle: 6
  // degrees below gives a radius of 96. The stroke before has emptied the path, so this line gets
  // a style of its own.
  TracePoints(cr, view, SmallCircle(sun, std::numbers::pi / 2 - std::asin(TwilightEndSine)));
  SetColour(cr, Rgb8(255, 255, 255), 0.4);
  cairo_set_line_width(cr, 0.8 * s);
  cairo_stroke(cr);
}

void DrawCoastlines(cairo_t* cr, const MapPicture& map, const MapView& view, double s) {
  // All the lines gather in one path and are stroked once, so that the translucent ink does not
  // darken where they meet.
  for (const Coastline& line : BuiltInCoastlines()) TracePoints(cr, view, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, PaletteOf(map.theme).coast, 0.9);
  cairo_set_line_width(cr, 1.0 * s);
  cairo_stroke(cr);
}

void DrawOpenOutline(cairo_t* cr, const MapGrid& grid, double frequencyMhz, const MapView& view,
                     double s, int jobs) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const auto geo = [&](GridPoint point) {
    // Contour points count cells from the north-west corner: with cells of 1 degree, x 180 and y
    // 90 is latitude 0, longitude 0.
    return GeoPoint{90 - point.y * grid.cellDeg, -180 + point.x * grid.cellDeg};
  };
  for (const ContourSegment& segment : OpenRegionContour(grid, frequencyMhz, jobs)) {
    // Each segment is a separate piece of the path; the round caps hide the joints between them.
    TracePoints(cr, view, {geo(segment.from), geo(segment.to)});
  }
  StrokeOpenOutline(cr, s);
  cairo_restore(cr);
}

void DrawPath(cairo_t* cr, const MapPicture& map, const MapView& view, double s) {
  // map.farEnd is read without a test, so the caller must make sure that it is set.
  const double distance = GreatCircleRad(map.home, map.farEnd->point);
  const double bearing = InitialBearingDeg(map.home, map.farEnd->point);
  // About one step for each half degree, so 60 degrees take about 120; the least of 2 keeps the
  // division below valid when both ends coincide.
  const int steps = std::max(2, static_cast<int>(std::ceil(distance / Radians / CircleStepDeg)));
  std::vector<GeoPoint> points;
  for (int i = 0; i <= steps; ++i)
    points.push_back(PointAlong(map.home, bearing, distance * i / steps));
  // The computed end may be off by rounding; the given point makes the line end exactly at the far
  // end.
  points.back() = map.farEnd->point;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TracePoints(cr, view, points);
  SetColour(cr, PaletteOf(map.theme).pathHalo, 0.8);
  cairo_set_line_width(cr, 4.6 * s);
  // Keeps the path for the narrower coloured line, which leaves 1.1 s of halo showing on either
  // side.
  cairo_stroke_preserve(cr);
  SetColour(cr, PathColour);
  cairo_set_line_width(cr, 2.4 * s);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawAzimuthalLabels(cairo_t* cr, const MapPicture& map, const MapLayout& layout) {
  const MapView& view = layout.view;
  const Palette& palette = PaletteOf(map.theme);
  const double u = layout.textScale;
  const double size = 11 * u;
  if (layout.bearingLabels) {
    SetColour(cr, palette.ink);
    for (int bearing = 0; bearing < 360; bearing += SpokeStepDeg) {
      const char* names[] = {"N", "E", "S", "W"};
      // The quarter bearings index the names, so 180 gives names[2], "S"; the others show their
      // degrees.
      const std::string label = bearing % 90 == 0 ? names[bearing / 90] : std::to_string(bearing);
      const double reach = view.Radius() + 9 * u;
      const double x = view.CentreX() + reach * std::sin(bearing * Radians);
      const double y = view.CentreY() - reach * std::cos(bearing * Radians);
      // y is the baseline, so it is lowered by 4 units to centre the figures on the spoke's end.
      DrawText(cr, label, x, y + 4 * u, size, TextAlign::Centre,
               bearing % 90 == 0 ? TextWeight::Bold : TextWeight::Normal);
    }
  }
  if (!layout.ringLabels) return;
  // The same bounds as the rings in DrawGraticule, so that each label has its ring.
  for (double km = RingStepKm; km < HalfCircumferenceKm - RingStepKm / 2; km += RingStepKm) {
    const std::string label = FixedDecimals(km, 0) + " km";
    const double r = view.Radius() * km / HalfCircumferenceKm;
    // Bearing 15 lies halfway between the spokes at 0 and 30.
    const double x = view.CentreX() + r * std::sin(15 * Radians);
    const double y = view.CentreY() - r * std::cos(15 * Radians) + 4 * u;
    // Measured at the very place and size drawn below, so the ground fits the text; it has to be
    // filled first, or it would cover the label.
    const PixelBox ink = TextInkBox(cr, label, x, y, size);
    SetColour(cr, palette.labelGround);
    cairo_rectangle(cr, ink.left - 3 * u, ink.top - 2 * u, ink.right - ink.left + 6 * u,
                    ink.bottom - ink.top + 4 * u);
    cairo_fill(cr);
    SetColour(cr, palette.ink);
    DrawText(cr, label, x, y, size);
  }
}

}  // namespace wavco
