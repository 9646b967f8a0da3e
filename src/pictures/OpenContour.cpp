#include "pictures/OpenContour.h"

#include <algorithm>
#include <cmath>

#include "platform/SharedWork.h"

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

// Rows of squares a thread traces at a time.
constexpr int RowsPerBand = 16;

// The segments of the squares between the centres of row `row` and row `row + 1`, from the
// left. Rows -1 and `rows` repeat the polar rows at the frame's edges, so that a region
// reaching a pole is closed along the edge; columns wrap round.
void TraceSquares(const MapGrid& grid, double frequencyMhz, int row,
                  std::vector<ContourSegment>& segments) {
  const auto value = [&](int r, int column) {
    r = std::clamp(r, 0, grid.rows - 1);
    column = (column % grid.columns + grid.columns) % grid.columns;
    return SignedMargin(grid.At(r, column), frequencyMhz);
  };
  const auto rowY = [&](int r) {
    if (r < 0) return 0.0;
    if (r >= grid.rows) return static_cast<double>(grid.rows);
    return r + 0.5;
  };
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

}  // namespace

std::vector<ContourSegment> OpenRegionContour(const MapGrid& grid, double frequencyMhz, int jobs) {
  std::vector<ContourSegment> segments;
  if (grid.rows <= 0 || grid.columns <= 0) return segments;
  // The rows of squares, -1 to rows - 1, in bands; each band's segments in order, then joined.
  const int squareRows = grid.rows + 1;
  const std::size_t bands = (squareRows + RowsPerBand - 1) / RowsPerBand;
  std::vector<std::vector<ContourSegment>> parts(bands);
  ShareOutBlocks(bands, jobs, [&](std::size_t band) {
    const int first = static_cast<int>(band) * RowsPerBand - 1;
    const int end = std::min(first + RowsPerBand, grid.rows);
    for (int row = first; row < end; ++row) TraceSquares(grid, frequencyMhz, row, parts[band]);
  });
  std::size_t count = 0;
  for (const auto& part : parts) count += part.size();
  segments.reserve(count);
  for (const auto& part : parts) segments.insert(segments.end(), part.begin(), part.end());
  return segments;
}

}  // namespace wavco
