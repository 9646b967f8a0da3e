#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "model/SolarPosition.h"
#include "pictures/Daylight.h"
#include "pictures/MapPicture.h"
#include "pictures/MapProjection.h"
#include "support/DecodedPng.h"

namespace wavco {
namespace {

// A grid of one MUF everywhere, open everywhere or nowhere, so that a pixel's colour shows
// only what lies over the cells.
MapGrid FlatGrid(double cellDeg, float mufMhz, bool open = false) {
  MapGrid grid;
  grid.cellDeg = cellDeg;
  grid.rows = *GridRows(cellDeg);
  grid.columns = 2 * grid.rows;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      MapCell cell = CellCentre(grid.rows, row, column);
      cell.mufMhz = mufMhz;
      cell.lufMhz = 2;
      cell.open = open;
      grid.cells.push_back(cell);
    }
  }
  return grid;
}

MapPicture Map(GeoPoint home, float hourUtc, PictureSize size) {
  PredictionSettings settings;
  settings.dayOfYear = 80;
  settings.hourUtc = hourUtc;
  settings.minuteUtc = 0;
  settings.year = 2026;
  MapPicture map;
  map.homeName = "HOME";
  map.home = home;
  map.sun = ComputeSolarPosition(settings);
  map.size = size;
  return map;
}

TEST(MapGrid, RowsDivideTheWorldExactly) {
  EXPECT_EQ(GridRows(1), 180);
  EXPECT_EQ(GridRows(0.1), 1800);
  EXPECT_EQ(GridRows(0.25), 720);
  EXPECT_EQ(GridRows(30), 6);
  for (const double bad : {0.7, 7.0, 0.09, 45.0, 0.0, -1.0, std::nan("")}) {
    EXPECT_FALSE(GridRows(bad).has_value()) << bad;
  }
  const MapCell first = CellCentre(180, 0, 0);
  const MapCell last = CellCentre(180, 179, 359);
  EXPECT_EQ(first.latitudeDeg, 89.5f);
  EXPECT_EQ(first.longitudeDeg, -179.5f);
  EXPECT_EQ(last.latitudeDeg, -89.5f);
  EXPECT_EQ(last.longitudeDeg, 179.5f);
  EXPECT_EQ(CellCentre(1800, 0, 1).longitudeDeg, -179.85f);
}

// The home marker sits on the home's pixel whatever the place, the size and the daylight.
TEST(MapPicture, HomePixelHasTheMarkersColour) {
  struct Case {
    GeoPoint home;
    PictureSize size;
  };
  const Case cases[] = {
      {{29.375, -98.5}, {1200, 720}}, {{51.5, -0.1}, {1200, 720}}, {{-33.9, 151.2}, {800, 600}},
      {{0, 0}, {2000, 1000}},         {{64.1, -21.9}, {400, 300}}, {{-54.8, -68.3}, {1200, 720}},
  };
  const MapGrid grid = FlatGrid(1, 20);
  for (const Case& c : cases) {
    const MapPicture map = Map(c.home, 0, c.size);
    const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(image.Width(), c.size.width);
    EXPECT_EQ(image.Height(), c.size.height);
    const MapView view = MapViewOf(map);
    EXPECT_EQ(image.At(view.X(c.home.longitudeDeg), view.Y(c.home.latitudeDeg)), HomeMarkerColour)
        << c.home.latitudeDeg << " " << c.home.longitudeDeg;
  }
}

// At noon UTC at the equinox the sunlit half is centred near Greenwich: a cell there shows its
// own colour, one on the antimeridian the same colour plainly darkened by the night.
TEST(MapPicture, NightIsOnTheFarSideOfTheSun) {
  const MapGrid grid = FlatGrid(1, 20, true);
  const Colour8 cell = ViridisColour(RoundedColourRange(20, 20).FractionOf(20));
  const MapPicture map = Map({60, 100}, 12, {1200, 720});
  const GeoPoint sun = SubsolarPoint(map.sun);
  ASSERT_LT(std::fabs(sun.longitudeDeg), 4.5);
  const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
  const MapView frame = MapViewOf(map);
  // Away from coastlines, the graticule and the sun's mark: Sahara, central Pacific.
  EXPECT_EQ(image.At(frame.X(20), frame.Y(20)), cell);
  EXPECT_EQ(image.At(frame.X(-45), frame.Y(-40)), cell);
  const Colour8 night = image.At(frame.X(-160), frame.Y(-10));
  const auto darkened = [](int component) { return static_cast<int>(component * NightShade); };
  EXPECT_LE(std::abs(night.red - darkened(cell.red)), 1) << night;
  EXPECT_LE(std::abs(night.green - darkened(cell.green)), 1) << night;
  EXPECT_LE(std::abs(night.blue - darkened(cell.blue)), 1) << night;
}

// The cells' colours follow their MUF on the scale, the lowest at the scale's foot; a closed
// cell's colour is washed out, so that the open region reads at a glance.
TEST(MapPicture, CellsAreColouredByTheirMufAndClosedOnesWashedOut) {
  MapGrid grid = FlatGrid(10, 30, true);
  for (MapCell& cell : grid.cells) {
    if (cell.longitudeDeg < 0) cell.mufMhz = 10;
    if (cell.latitudeDeg > 60) cell.open = false;
  }
  const MapPicture map = Map({-80, 0}, 12, {1200, 720});
  const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
  const MapView frame = MapViewOf(map);
  EXPECT_EQ(image.At(frame.X(-45), frame.Y(-40)), ViridisColour(0));  // 10 MHz: range 10-30
  EXPECT_EQ(image.At(frame.X(20), frame.Y(20)), ViridisColour(1));
  // North of 60 N (away from the outline at 60 N, the night and land), closed.
  const Colour8 closed = image.At(frame.X(10), frame.Y(75));
  EXPECT_EQ(closed, ClosedColour(ViridisColour(1)));
  EXPECT_NE(closed, ViridisColour(1));
}

// Each cell is drawn where it lies: in a grid whose MUF differs from every cell to the next
// (one MHz a column, ten a row), the pixel of a cell's centre has that cell's colour, so that a
// grid drawn a cell off, mirrored or transposed shows other colours there. The points are over
// the sea in daylight, away from the graticule and the sun's mark.
TEST(MapPicture, EachCellsColourIsAtItsPlace) {
  MapGrid grid = FlatGrid(10, 0, true);
  for (MapCell& cell : grid.cells) {
    const int column = static_cast<int>((cell.longitudeDeg + 180) / 10);
    const int row = static_cast<int>((90 - cell.latitudeDeg) / 10);
    cell.mufMhz = static_cast<float>(2 + column + 10 * (row % 4));
  }
  const MapPicture map = Map({-80, 0}, 12, {1200, 720});
  const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
  const MapView frame = MapViewOf(map);
  const ColourRange range = RoundedColourRange(2, 2 + 35 + 30);
  const struct {
    float latitudeDeg;
    float longitudeDeg;
  } seas[] = {{5, -25}, {-35, -15}, {35, -45}, {-25, 65}, {-45, 35}, {15, -35}};
  for (const auto& sea : seas) {
    const MapCell& cell = grid.At(static_cast<int>((90 - sea.latitudeDeg) / 10),
                                  static_cast<int>((sea.longitudeDeg + 180) / 10));
    ASSERT_EQ(cell.latitudeDeg, sea.latitudeDeg);
    ASSERT_EQ(cell.longitudeDeg, sea.longitudeDeg);
    EXPECT_EQ(image.At(frame.X(sea.longitudeDeg), frame.Y(sea.latitudeDeg)),
              ViridisColour(range.FractionOf(cell.mufMhz)))
        << sea.latitudeDeg << " " << sea.longitudeDeg << ": MUF " << cell.mufMhz;
  }
}

// A mark at the frame's edge is drawn whole, over the frame: the home on the antimeridian.
// The colouring, the outline and the encoding shared among threads give one thread's file, for
// a map whose frame lies on whole pixels and for ones where it does not, in both projections.
TEST(MapPicture, SameFileOnAnyNumberOfThreads) {
  MapGrid grid = FlatGrid(1, 0);
  for (MapCell& cell : grid.cells) {
    cell.mufMhz = static_cast<float>(9 + 12 * std::cos(cell.latitudeDeg / 40) +
                                     3 * std::sin(cell.longitudeDeg / 25));
    cell.open = cell.mufMhz >= 14.1f;
  }
  for (const MapProjection projection :
       {MapProjection::Equirectangular, MapProjection::Azimuthal}) {
    for (const PictureSize size : {DefaultMapSize, PictureSize{900, 500}, PictureSize{2000, 700}}) {
      MapPicture map = Map({29.4, -98.5}, 12, size);
      map.projection = projection;
      const std::string one = DrawMap(map, grid, PictureFormat::Png);
      map.jobs = 8;
      EXPECT_TRUE(DrawMap(map, grid, PictureFormat::Png) == one)
          << size.width << "x" << size.height
          << (projection == MapProjection::Azimuthal ? " azimuthal" : "");
    }
  }
}

TEST(MapPicture, MarksAtTheEdgeAreWhole) {
  const MapGrid grid = FlatGrid(1, 20);
  const MapPicture map = Map({10, 180}, 0, {1200, 720});
  const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
  const MapView frame = MapViewOf(map);
  // The red centre reaches beyond the frame's right edge as far as within it.
  EXPECT_EQ(image.At(frame.X(180) + 3, frame.Y(10)), HomeMarkerColour);
  EXPECT_EQ(image.At(frame.X(180) - 3, frame.Y(10)), HomeMarkerColour);
}

// The colour of a cell of the flat grid under a share of black.
Colour8 Shaded(Colour8 cell, double shade) {
  const auto part = [&](int component) {
    return static_cast<int>(std::lround(component * (1 - shade)));
  };
  return {part(cell.red), part(cell.green), part(cell.blue)};
}

bool Near(Colour8 a, Colour8 b, int tolerance = 1) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

// Day, the greyline (the sun between the horizon and 6 degrees below it) and the night, from
// the model's sun, in both projections: points at 80, 93 and 100 degrees from the subsolar
// point (the sun 10 degrees up, 3 and 10 degrees down), along bearings away from the marks,
// show the cell's colour, its greyline shade and its night shade.
TEST(MapPicture, GreylineBandLiesBetweenTheHorizonAndSixDegreesBelowIt) {
  const MapGrid grid = FlatGrid(1, 20, true);
  const Colour8 cell = ViridisColour(RoundedColourRange(20, 20).FractionOf(20));
  for (const MapProjection projection :
       {MapProjection::Equirectangular, MapProjection::Azimuthal}) {
    for (const PictureTheme theme : {PictureTheme::Light, PictureTheme::Dark}) {
      MapPicture map = Map({60, 100}, 12, {1200, 720});
      map.projection = projection;
      map.theme = theme;
      const GeoPoint sun = SubsolarPoint(map.sun);
      const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
      const MapView view = MapViewOf(map);
      for (const double bearing : {100.0, 230.0, 260.0}) {
        const struct {
          double degrees;
          double shade;
        } points[] = {{80, 0}, {93, TwilightShade}, {100, NightShade}};
        for (const auto& point : points) {
          const GeoPoint at = PointAlong(sun, bearing, point.degrees * std::numbers::pi / 180);
          const MapView::Pixel pixel = view.At(at);
          EXPECT_TRUE(Near(image.At(pixel.x, pixel.y), Shaded(cell, point.shade)))
              << image.At(pixel.x, pixel.y) << " at " << at.latitudeDeg << " " << at.longitudeDeg
              << (projection == MapProjection::Azimuthal ? " azimuthal" : "");
        }
      }
    }
  }
}

// The great-circle path from home to the far end, with its mark there; none without a far end.
// Home on the equator at 30 W and the far end on it at 10 E: the path runs along the equator,
// over the sea, and on the azimuthal map due east of the centre.
TEST(MapPicture, PathToTheFarEndIsDrawnWithItsMark) {
  const MapGrid grid = FlatGrid(1, 20);
  for (const MapProjection projection :
       {MapProjection::Equirectangular, MapProjection::Azimuthal}) {
    MapPicture map = Map({0, -30}, 0, {1200, 720});
    map.projection = projection;
    const MapView view = MapViewOf(map);
    const MapView::Pixel middle = view.At({0, -12});
    const MapView::Pixel far = view.At({0, 10});
    const test::DecodedPng without(DrawMap(map, grid, PictureFormat::Png));
    EXPECT_NE(without.At(middle.x, middle.y), PathColour);
    EXPECT_NE(without.At(far.x, far.y), PathColour);

    map.farEnd = MapFarEnd{"FAR", {0, 10}};
    const test::DecodedPng with(DrawMap(map, grid, PictureFormat::Png));
    EXPECT_EQ(with.At(middle.x, middle.y), PathColour);
    EXPECT_EQ(with.At(far.x, far.y), PathColour);  // the mark's centre
    // The mark is a ring: white between its centre and its edge.
    EXPECT_EQ(with.At(far.x + 3.4, far.y), (Colour8{255, 255, 255}));
    if (projection == MapProjection::Azimuthal) {
      // 40 degrees due east: on the centre's row, 40/180 of the radius to the right.
      EXPECT_NEAR(far.x, view.CentreX() + view.Radius() * 40 / 180, 0.01);
      EXPECT_NEAR(far.y, view.CentreY(), 0.01);
    }
  }
}

// The azimuthal map is centred on home, every point at its bearing and distance from there:
// the home mark at the disc's centre, and far ends at known bearings and distances where the
// formula of the projection puts them, whatever the home.
TEST(MapPicture, AzimuthalMapIsCentredOnHomeWithTrueBearingsAndDistances) {
  const MapGrid grid = FlatGrid(2, 20);
  struct Case {
    GeoPoint home;
    GeoPoint far;
    double bearingDeg;
    double distanceDeg;
  };
  const Case cases[] = {
      {{0, 0}, {0, 90}, 90, 90},      // due east a quarter of the way round
      {{0, 0}, {45, 0}, 0, 45},       // due north
      {{0, 0}, {0, -120}, 270, 120},  // due west, past the quarter
      {{-33.9, 151.2}, {-33.9 + 30, 151.2}, 0, 30},
  };
  for (const Case& c : cases) {
    for (const PictureSize size : {PictureSize{1200, 720}, PictureSize{800, 300}}) {
      MapPicture map = Map(c.home, 0, size);
      map.projection = MapProjection::Azimuthal;
      map.farEnd = MapFarEnd{"FAR", c.far};
      const MapView view = MapViewOf(map);
      const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
      EXPECT_EQ(image.At(view.CentreX(), view.CentreY()), HomeMarkerColour);
      const double r = view.Radius() * c.distanceDeg / 180;
      const double bearing = c.bearingDeg * std::numbers::pi / 180;
      EXPECT_EQ(
          image.At(view.CentreX() + r * std::sin(bearing), view.CentreY() - r * std::cos(bearing)),
          PathColour)
          << c.far.latitudeDeg << " " << c.far.longitudeDeg;
    }
  }
}

// Home and the sun are told apart by shape, not by colour alone: the sun's rays stand out of
// its disc at every eighth of a turn with the ground between them, home's roof rises above its
// walls to a point.
TEST(MapPicture, HomeAndTheSunAreMarkedByShape) {
  const MapGrid grid = FlatGrid(1, 20, true);
  const Colour8 cell = ViridisColour(RoundedColourRange(20, 20).FractionOf(20));
  MapPicture map = Map({60, 100}, 12, {1200, 720});
  const test::DecodedPng image(DrawMap(map, grid, PictureFormat::Png));
  const MapView view = MapViewOf(map);
  const MapView::Pixel sun = view.At(SubsolarPoint(map.sun));
  const double m = 1;  // the marks' scale at the map's own size
  int rays = 0;
  int gaps = 0;
  for (int eighth = 0; eighth < 8; ++eighth) {
    const double ray = eighth * std::numbers::pi / 4;
    const double gap = ray + std::numbers::pi / 8;
    rays +=
        !Near(image.At(sun.x + 9.5 * m * std::cos(ray), sun.y + 9.5 * m * std::sin(ray)), cell, 8);
    gaps +=
        Near(image.At(sun.x + 9.5 * m * std::cos(gap), sun.y + 9.5 * m * std::sin(gap)), cell, 8);
  }
  EXPECT_EQ(rays, 8);
  EXPECT_EQ(gaps, 8);
  const MapView::Pixel home = view.At(map.home);
  EXPECT_EQ(image.At(home.x, home.y - 6 * m), HomeMarkerColour);          // the roof
  EXPECT_EQ(image.At(home.x + 4 * m, home.y + 4 * m), HomeMarkerColour);  // a wall's foot
  EXPECT_NE(image.At(home.x + 6 * m, home.y - 6 * m), HomeMarkerColour);  // beside the roof
}

}  // namespace
}  // namespace wavco
