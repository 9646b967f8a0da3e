#pragma once

#include <string_view>
#include <vector>

#include "pictures/GeoPoint.h"

namespace wavco {

// One coastline: an open or closed line of points, never crossing the antimeridian.
using Coastline = std::vector<GeoPoint>;

// The coastlines of a text in the layout of data/coastlines.txt: lines beginning with '#' are
// comments, every other line one coastline of blank-separated points LONGITUDE,LATITUDE (east
// and north positive). A point that does not read as two numbers within -180..180 and -90..90
// throws std::invalid_argument naming the line; a line of fewer than two points is left out.
std::vector<Coastline> ParseCoastlines(std::string_view text);

// The coastlines built into the program from data/coastlines.txt (Natural Earth, 1:110
// million), read once.
const std::vector<Coastline>& BuiltInCoastlines();

}  // namespace wavco
