#pragma once

#include <vector>

#include "pictures/MapGrid.h"

namespace wavco {

// A point of the map in cell units: x from the left edge of column 0 (180 W), y from the top
// edge of row 0 (90 N); a cell's centre is at its column and row plus one half.
struct GridPoint {
  double x = 0;
  double y = 0;
};

struct ContourSegment {
  GridPoint from;
  GridPoint to;
};

// The boundary of the region open at the frequency, as short segments between the centres of
// neighbouring open and closed cells (marching squares). Each crossing lies where the margin
// of the frequency inside the usable window, the lesser of MUF - f and f - LUF, passes zero
// between the two centres, so that the line follows the window smoothly rather than the
// cells' steps; a cell's own verdict decides its side, whatever its margin. The region runs
// on across the antimeridian (x may lie up to a cell beyond either edge), and the rows of the
// poles reach the top and bottom edges. The segments come row by row from the top, and from
// the left within a row; bands of rows are traced on `jobs` threads, the same for any number.
std::vector<ContourSegment> OpenRegionContour(const MapGrid& grid, double frequencyMhz,
                                              int jobs = 1);

}  // namespace wavco
