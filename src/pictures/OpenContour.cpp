#include "pictures/OpenContour.h"

#include <algorithm>
#include <cmath>

namespace wavco {

namespace {

// The smallest margin a side gets, so that a cell on the line keeps its verdict's sign.
constexpr double LeastMargin = 1e-3;

// Positive inside the open region, negative outside; its zero is the region's edge.
double SignedMargin(const MapCell& cell, double frequencyMhz) {
  double margin = std::min(cell.mufMhz - frequencyMhz, frequencyMhz - cell.lufMhz);
  if (!std::isfinite(margin)) margin = 0;
  const double size = std::max(std::fabs(margin), LeastMargin);
  return cell.open ? size : -size;
}

// Where the margin passes zero from a to b, as a fraction of the way.
double Crossing(double a, double b) { return a / (a - b); }

}  // namespace

std::vector<ContourSegment> OpenRegionContour(const MapGrid& grid, double frequencyMhz) {
  std::vector<ContourSegment> segments;
  if (grid.rows <= 0 || grid.columns <= 0) return segments;
  // Rows -1 and `rows` repeat the polar rows at the frame's edges, so that a region reaching a
  // pole is closed along the edge; columns wrap round.
  const auto value = [&](int row, int column) {
    row = std::clamp(row, 0, grid.rows - 1);
    column = (column % grid.columns + grid.columns) % grid.columns;
    return SignedMargin(grid.At(row, column), frequencyMhz);
  };
  const auto rowY = [&](int row) {
    if (row < 0) return 0.0;
    if (row >= grid.rows) return static_cast<double>(grid.rows);
    return row + 0.5;
  };
  for (int row = -1; row < grid.rows; ++row) {
    const double top = rowY(row);
    const double bottom = rowY(row + 1);
    for (int column = -1; column < grid.columns; ++column) {
      const double left = column + 0.5;
      const double right = column + 1.5;
      // The corners clockwise from the top left, and the edges between them.
      const double a = value(row, column);
      const double b = value(row, column + 1);
      const double c = value(row + 1, column + 1);
      const double d = value(row + 1, column);
      const int index = (a > 0 ? 8 : 0) | (b > 0 ? 4 : 0) | (c > 0 ? 2 : 0) | (d > 0 ? 1 : 0);
      if (index == 0 || index == 15) continue;
      const GridPoint topEdge{left + Crossing(a, b) * (right - left), top};
      const GridPoint rightEdge{right, top + Crossing(b, c) * (bottom - top)};
      const GridPoint bottomEdge{left + Crossing(d, c) * (right - left), bottom};
      const GridPoint leftEdge{left, top + Crossing(a, d) * (bottom - top)};
      const auto add = [&](GridPoint from, GridPoint to) { segments.push_back({from, to}); };
      switch (index) {
        case 1:
        case 14:
          add(leftEdge, bottomEdge);
          break;
        case 2:
        case 13:
          add(bottomEdge, rightEdge);
          break;
        case 3:
        case 12:
          add(leftEdge, rightEdge);
          break;
        case 4:
        case 11:
          add(topEdge, rightEdge);
          break;
        case 6:
        case 9:
          add(topEdge, bottomEdge);
          break;
        case 7:
        case 8:
          add(leftEdge, topEdge);
          break;
        case 5:
        case 10: {
          // Two opposite corners open: joined through the middle when its mean is open.
          const bool middleOpen = (a + b + c + d) > 0;
          const bool topLeftOpen = index == 10;
          if (middleOpen == topLeftOpen) {
            add(leftEdge, bottomEdge);
            add(topEdge, rightEdge);
          } else {
            add(leftEdge, topEdge);
            add(bottomEdge, rightEdge);
          }
          break;
        }
        default:
          break;
      }
    }
  }
  return segments;
}

}  // namespace wavco
