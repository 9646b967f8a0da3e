#include "pictures/OpenContour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace wavco {
namespace {

constexpr double Frequency = 14;

// A grid whose window holds the frequency within `radius` degrees of a centre, by a margin
// that falls off linearly with the distance (in degrees on the flat map, longitude wrapped).
MapGrid DiscGrid(double cellDeg, double centreLat, double centreLon, double radius) {
  MapGrid grid;
  grid.cellDeg = cellDeg;
  grid.rows = *GridRows(cellDeg);
  grid.columns = 2 * grid.rows;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      MapCell cell = CellCentre(grid.rows, row, column);
      double dLon = std::fabs(cell.longitudeDeg - centreLon);
      dLon = std::min(dLon, 360 - dLon);
      const double distance = std::hypot(cell.latitudeDeg - centreLat, dLon);
      cell.lufMhz = 2;
      cell.mufMhz = static_cast<float>(Frequency + (radius - distance) / 10);
      cell.open = distance <= radius;
      grid.cells.push_back(cell);
    }
  }
  return grid;
}

using PointKey = std::pair<long, long>;

// A point as a key rounded to a millionth of a cell, x wrapped round.
PointKey KeyOf(GridPoint point, int columns) {
  const double x = std::fmod(point.x + columns, columns);
  return {std::lround(x * 1e6), std::lround(point.y * 1e6)};
}

// How many segments end at each point; a segment drawn at both edges of the map (the square
// across the antimeridian) counts once.
std::map<PointKey, int> EndCounts(const std::vector<ContourSegment>& segments, int columns) {
  std::set<std::pair<PointKey, PointKey>> unique;
  for (const ContourSegment& segment : segments) {
    const PointKey a = KeyOf(segment.from, columns);
    const PointKey b = KeyOf(segment.to, columns);
    unique.insert(std::minmax(a, b));
  }
  std::map<PointKey, int> counts;
  for (const auto& [a, b] : unique) {
    ++counts[a];
    ++counts[b];
  }
  return counts;
}

TEST(OpenRegionContour, FollowsTheWindowSmoothlyAsClosedLoops) {
  struct Case {
    double cellDeg, lat, lon, radius;
  };
  // Inside the map, across the antimeridian, and reaching the north pole's edge.
  const Case cases[] = {{5, 10, 20, 32.5}, {1, -30, 175, 21.3}, {2, 75, -60, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon << " " << c.radius);
    const MapGrid grid = DiscGrid(c.cellDeg, c.lat, c.lon, c.radius);
    const std::vector<ContourSegment> segments = OpenRegionContour(grid, Frequency);
    ASSERT_FALSE(segments.empty());
    for (const ContourSegment& segment : segments) {
      for (const GridPoint& point : {segment.from, segment.to}) {
        // The edges of the poles carry the polar row's values.
        const double lat = 90 - std::max(point.y, 0.5) * c.cellDeg;
        double dLon = std::fabs(-180 + point.x * c.cellDeg - c.lon);
        dLon = std::min(dLon, 360 - dLon);
        const double distance = std::hypot(lat - c.lat, dLon);
        // On the circle, not on the cells' steps: off by much less than a cell.
        EXPECT_NEAR(distance, c.radius, 0.1 * c.cellDeg) << point.x << "," << point.y;
      }
    }
    // Closed: every end is shared by two segments (those beyond an edge wrapped round), but
    // where the line meets the frame at a pole's edge, which closes it there.
    const auto counts = EndCounts(segments, grid.columns);
    int atTheEdge = 0;
    for (const auto& [key, count] : counts) {
      if (key.second == 0 || key.second == grid.rows * 1000000L) {
        EXPECT_EQ(count, 1);
        ++atTheEdge;
        continue;
      }
      EXPECT_EQ(count % 2, 0) << key.first << "," << key.second << " (millionths of a cell)";
    }
    EXPECT_EQ(atTheEdge, c.lat + c.radius > 90 ? 2 : 0);
  }
}

// The bands of rows traced by the threads join into the one thread's segments, in its order.
TEST(OpenRegionContour, SameSegmentsInTheSameOrderOnAnyNumberOfThreads) {
  const MapGrid grid = DiscGrid(1, -30, 175, 61.3);
  const std::vector<ContourSegment> one = OpenRegionContour(grid, Frequency, 1);
  ASSERT_GT(one.size(), 100u);
  for (const int jobs : {2, 7, 32}) {
    const std::vector<ContourSegment> many = OpenRegionContour(grid, Frequency, jobs);
    ASSERT_EQ(many.size(), one.size()) << jobs;
    for (std::size_t i = 0; i < one.size(); ++i) {
      ASSERT_TRUE(many[i].from.x == one[i].from.x && many[i].from.y == one[i].from.y &&
                  many[i].to.x == one[i].to.x && many[i].to.y == one[i].to.y)
          << jobs << " jobs, segment " << i;
    }
  }
}

TEST(OpenRegionContour, NoLineWhereAllIsOpenOrClosed) {
  for (const double radius : {0.0, 1000.0}) {
    const MapGrid grid = DiscGrid(10, 0, 0, radius);
    EXPECT_TRUE(OpenRegionContour(grid, Frequency).empty()) << radius;
  }
  EXPECT_TRUE(OpenRegionContour(MapGrid{}, Frequency).empty());
}

TEST(OpenRegionContour, ACellsVerdictDecidesItsSide) {
  // One open cell whose margin says closed (a verdict at the window's very edge) still gets
  // its own loop around its centre.
  MapGrid grid = DiscGrid(30, 0, 0, 0);
  MapCell& cell = grid.cells[2 * grid.columns + 6];
  cell.open = true;
  const std::vector<ContourSegment> segments = OpenRegionContour(grid, Frequency);
  ASSERT_EQ(segments.size(), 4u);
  for (const ContourSegment& segment : segments) {
    for (const GridPoint& point : {segment.from, segment.to}) {
      EXPECT_NEAR(std::fabs(point.x - 6.5) + std::fabs(point.y - 2.5), 0, 1.0 + 1e-9);
    }
  }
}

}  // namespace
}  // namespace wavco
