#pragma once

#include <optional>
#include <vector>

#include "pictures/GeoPoint.h"

namespace wavco {

// One cell of the world grid: its centre and the path from home to it at the map's moment.
struct MapCell {
  float latitudeDeg = 0;   // the centre, north positive
  float longitudeDeg = 0;  // the centre, EAST positive
  float lufMhz = 0;
  float mufMhz = 0;
  bool open = false;  // open at the map's frequency
};

// The world in cells of cellDeg degrees: rows from the north, columns from 180 W, row-major.
struct MapGrid {
  double cellDeg = 1;
  int rows = 0;
  int columns = 0;
  std::vector<MapCell> cells;

  const MapCell& At(int row, int column) const { return cells[row * columns + column]; }
};

// The smallest and largest cell accepted: 0.1 degree is 6.5 million paths (some seconds on
// all cores), 30 degrees a grid of 6 by 12.
inline constexpr double MinimumCellDeg = 0.1;
inline constexpr double MaximumCellDeg = 30;
// The cell of a map when none is asked for: 64,800 paths, a fraction of a second.
inline constexpr double DefaultCellDeg = 1;

// The rows of a grid of cellDeg degrees: 180 / cellDeg when that is a whole number (to within
// 1e-9) and cellDeg lies within the limits above; none otherwise.
std::optional<int> GridRows(double cellDeg);

// The centre of a cell of a grid of the given rows (and twice as many columns): latitude
// 90 - (row + 1/2) * 180 / rows, longitude -180 + (column + 1/2) * 180 / rows, each computed in
// double and stored as float, so that a cell's coordinates are exactly the numbers that its
// shortest decimal text reads back as.
MapCell CellCentre(int rows, int row, int column);

}  // namespace wavco
