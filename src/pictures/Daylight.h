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
// 0 at night, 0 on the terminator. Ignores refraction and the sun's disc.
double SunElevationSine(GeoPoint point, GeoPoint subsolar);

// Whether the night side lies south of the terminator: when the subsolar latitude is 0 or more
// (the south pole is then in night at midnight); north of it otherwise.
bool NightLiesSouth(GeoPoint subsolar);

// The latitude of the terminator at a longitude, -90 to 90, the night on the side that
// NightLiesSouth names. With the sun on the equator the terminator is the two meridians 90
// degrees from the sun: -90 (all day) within them and 90 (all night) beyond.
double TerminatorLatitudeDeg(double longitudeDeg, GeoPoint subsolar);

}  // namespace wavco
