#include "pictures/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "pictures/Canvas.h"
#include "pictures/Daylight.h"
#include "pictures/MapDrawing.h"

namespace wavco {

namespace {

double MarginOf(double s) { return std::max(16 * s, 6.0); }

void DrawTitle(cairo_t* cr, const MapPicture& map, const MapLayout& layout) {
  const double u = layout.textScale;
  const auto degrees = [](double value, const char* positive, const char* negative) {
    return FixedDecimals(std::fabs(value), 2) + "\u00B0 " + (value < 0 ? negative : positive);
  };
  std::string title = "MUF from " + map.homeName + "  (" + degrees(map.home.latitudeDeg, "N", "S") +
                      ", " + degrees(map.home.longitudeDeg, "E", "W") + ")";
  if (map.farEnd) title += "  \u2192  " + map.farEnd->name;
  const std::string settings = map.dateText + " " + map.timeText + " UTC   \u00B7   " +
                               FixedDecimals(map.frequencyMhz, 3) +
                               " MHz   \u00B7   sunspot number " + ShortText(map.sunspotNumber);
  const double left = MarginOf(layout.scale);
  const double room = map.size.width - 2 * left;
  const double top = layout.view.top - (layout.bearingLabels ? 18 * u : 0);
  SetColour(cr, PaletteOf(map.theme).ink);
  const double titleSize = FittedTextSize(cr, title, 19 * u, room, TextWeight::Bold);
  DrawText(cr, TextCutToWidth(cr, title, titleSize, room, TextWeight::Bold), left, top - 38 * u,
           titleSize, TextAlign::Left, TextWeight::Bold);
  const double settingsSize = FittedTextSize(cr, settings, 13 * u, room);
  DrawText(cr, TextCutToWidth(cr, settings, settingsSize, room), left, top - 14 * u, settingsSize);
}

}  // namespace

MapView::Pixel MapView::At(GeoPoint point) const {
  if (projection == MapProjection::Equirectangular) {
    return {X(point.longitudeDeg), Y(point.latitudeDeg)};
  }
  const DiscPoint disc = AzimuthalOf(home, point);
  return {CentreX() + Radius() * disc.x, CentreY() + Radius() * disc.y};
}

MapLayout MapLayoutOf(cairo_t* cr, const MapPicture& map) {
  MapLayout layout;
  const double s = ScaleOf(map.size, DefaultMapSize);
  const double u = TextScaleOf(map.size, DefaultMapSize);
  const double width = map.size.width;
  const double height = map.size.height;
  layout.scale = s;
  layout.textScale = u;
  const double margin = MarginOf(s);
  const bool azimuthal = map.projection == MapProjection::Azimuthal;
  // The title where the picture is tall and wide enough that the map keeps most of it.
  layout.title = height >= 420 * u && width >= 480 * u;
  const double top = layout.title ? 66 * u : margin;

  // The map's size in a room: the world twice as wide as high, or the disc with room round it
  // for its bearings.
  struct Fit {
    double width = 0, height = 0, rim = 0;
  };
  const auto fit = [&](double roomWidth, double roomHeight) {
    Fit f;
    roomWidth = std::max(roomWidth, 1.0);
    roomHeight = std::max(roomHeight, 1.0);
    if (azimuthal) {
      const double side = std::min(roomWidth, roomHeight);
      f.rim = side >= 160 * u ? 18 * u : 0;
      f.width = f.height = std::max(side - 2 * f.rim, 1.0);
    } else {
      f.width = std::min(roomWidth, 2 * roomHeight);
      f.height = f.width / 2;
    }
    return f;
  };
  // The key below the map, its marks on further lines where there is height to spare; or, in
  // a picture wide for its height, beside it, where that leaves the map larger.
  const int extraLines = height >= 560 * u ? 2 : height >= 380 * u ? 1 : 0;
  const MapKeyRoom below = LayOutMapKey(cr, map, width - 2 * margin, u, extraLines, false);
  const Fit underKey = fit(width - 2 * margin, height - top - below.height);
  const double sideWidth = 200 * u;
  const double sideGap = 16 * u;
  const int sideLines = std::max(0, static_cast<int>((height - top - margin - 44 * u) / (20 * u)));
  const MapKeyRoom beside = LayOutMapKey(cr, map, sideWidth, u, sideLines, true);
  const Fit besideKey = fit(width - 2 * margin - sideWidth - sideGap, height - top - margin);
  const bool side = besideKey.width * besideKey.height > 1.1 * underKey.width * underKey.height &&
                    beside.height <= height - top - margin;
  const Fit& chosen = side ? besideKey : underKey;
  const MapKeyRoom& key = side ? beside : below;

  MapView& view = layout.view;
  view.projection = map.projection;
  view.home = map.home;
  view.width = chosen.width;
  view.height = chosen.height;
  const double rim = chosen.rim;
  layout.bearingLabels = rim > 0;
  layout.ringLabels = azimuthal && view.Radius() >= 150 * u;
  double keyLeft = margin;
  double keyTop = 0;
  if (side) {
    // The map and the key beside it together in the middle of the picture.
    const double roomHeight = height - top - margin;
    const double whole = view.width + 2 * rim + sideGap + sideWidth;
    view.left = std::max((width - whole) / 2, margin) + rim;
    view.top = top + rim + std::max(roomHeight - view.height - 2 * rim, 0.0) / 2;
    keyLeft = view.left + view.width + rim + sideGap;
    keyTop = view.top - rim + std::max(view.height + 2 * rim - key.height, 0.0) / 2 - 12 * u;
  } else {
    // A picture taller than the map needs keeps the title, map and key together in its middle.
    const double roomHeight = height - top - key.height;
    const double spare = std::max(roomHeight - view.height - 2 * rim, 0.0);
    view.left = (width - view.width) / 2;
    view.top = top + rim + spare / 2;
    keyTop = view.top + view.height + rim;
  }
  layout.key.left = keyLeft;
  layout.key.barTop = keyTop + 12 * u;
  layout.key.barWidth = key.barWidth;
  layout.key.barHeight = 12 * u;
  for (PlacedKeyItem item : key.items) {
    item.x += keyLeft;
    item.baseline += keyTop;
    layout.key.items.push_back(item);
  }
  return layout;
}

MapView MapViewOf(const MapPicture& map) {
  MapView view;
  WithMeasuringContext([&](cairo_t* cr) { view = MapLayoutOf(cr, map).view; });
  return view;
}

std::string DrawMap(const MapPicture& map, const MapGrid& grid, PictureFormat format) {
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -lowest;
  for (const MapCell& cell : grid.cells) {
    lowest = std::min<double>(lowest, cell.mufMhz);
    highest = std::max<double>(highest, cell.mufMhz);
  }
  const ColourRange range = RoundedColourRange(lowest, highest);
  const Palette& palette = PaletteOf(map.theme);

  return RenderPicture(
      format, map.size,
      [&](cairo_t* cr) {
        const MapLayout layout = MapLayoutOf(cr, map);
        const MapView& view = layout.view;
        const double s = layout.scale;
        const bool azimuthal = view.projection == MapProjection::Azimuthal;
        SetColour(cr, palette.background);
        cairo_paint(cr);
        if (layout.title) DrawTitle(cr, map, layout);

        const auto frame = [&] {
          if (azimuthal) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, view.CentreX(), view.CentreY(), view.Radius(), 0, 2 * std::numbers::pi);
          } else {
            cairo_rectangle(cr, view.left, view.top, view.width, view.height);
          }
        };
        cairo_save(cr);
        frame();
        cairo_clip(cr);
        DrawCells(cr, map, grid, range, view);
        DrawGraticule(cr, map, layout);
        DrawDaylightLines(cr, map, view, s);
        DrawCoastlines(cr, map, view, s);
        if (grid.rows > 0 && grid.columns > 0) {
          DrawOpenOutline(cr, grid, map.frequencyMhz, view, s, map.jobs);
        }
        if (map.farEnd) DrawPath(cr, map, view, s);
        cairo_restore(cr);

        SetColour(cr, palette.ink);
        cairo_set_line_width(cr, std::max(1.0, 1 * s));
        frame();
        cairo_stroke(cr);
        if (azimuthal) DrawAzimuthalLabels(cr, map, layout);
        // The marks over the frame, so that one at its edge is whole.
        const double m = MarkScale(layout);
        const MapView::Pixel sun = view.At(SubsolarPoint(map.sun));
        DrawSunMark(cr, sun.x, sun.y, m);
        if (map.farEnd) {
          const MapView::Pixel far = view.At(map.farEnd->point);
          DrawFarEndMark(cr, far.x, far.y, m);
        }
        const MapView::Pixel home = view.At(map.home);
        DrawHomeMark(cr, home.x, home.y, m);
        DrawMapKey(cr, map, layout, range);
      },
      map.jobs);
}

}  // namespace wavco
