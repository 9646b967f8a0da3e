#include "pictures/MapGrid.h"

#include <cmath>

namespace wavco {

std::optional<int> GridRows(double cellDeg) {
  if (!(cellDeg >= MinimumCellDeg && cellDeg <= MaximumCellDeg)) return std::nullopt;
  const double rows = 180 / cellDeg;
  const double whole = std::nearbyint(rows);
  if (std::fabs(rows - whole) > 1e-9 * whole) return std::nullopt;
  return static_cast<int>(whole);
}

MapCell CellCentre(int rows, int row, int column) {
  const double cellDeg = 180.0 / rows;
  MapCell cell;
  cell.latitudeDeg = static_cast<float>(90 - (row + 0.5) * cellDeg);
  cell.longitudeDeg = static_cast<float>(-180 + (column + 0.5) * cellDeg);
  return cell;
}

}  // namespace wavco
