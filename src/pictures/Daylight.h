#pragma once

#include "model/SolarPosition.h"
#include "pictures/GeoPoint.h"

namespace wavco {

// Day and night on the map, from the model's own solar position (its declination and subsolar
// longitude), so that the picture's sun is the one the MUF and LUF were computed with.

// The point where the sun stands overhead: latitude the declination, longitude the negated
// west longitude of the model, folded into -180 to 180 (the model's 0 to TwoPi includes TwoPi).
GeoPoint SubsolarPoint(const SolarPosition& sun);

// The sine of the sun's elevation at a point, on a spherical Earth: above 0 in daylight, below
// 0 at night, 0 on the terminator. Ignores refraction and the sun's disc, as the documents'
// sunrise and dark hours do (the model's SunElevationSine, in its own precision); in double,
// for the map's every pixel.
double SunElevationSine(GeoPoint point, GeoPoint subsolar);

}  // namespace wavco
