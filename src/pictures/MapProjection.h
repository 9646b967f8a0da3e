#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "pictures/GeoPoint.h"

namespace wavco {

// How the map lays the world out: the plain grid of latitude and longitude (the whole world in
// a rectangle twice as wide as high), or centred on home with every point at its true bearing
// and distance from there (a disc, the antipode its rim), the map of beam headings.
enum class MapProjection { Equirectangular, Azimuthal };

// Each projection by the name --projection and projection= give it, the default first.
inline constexpr std::pair<const char*, MapProjection> MapProjectionNames[] = {
    {"equirectangular", MapProjection::Equirectangular}, {"azimuthal", MapProjection::Azimuthal}};

// The projection of a name of MapProjectionNames; none for any other name.
std::optional<MapProjection> MapProjectionNamed(std::string_view name);

// A point of the azimuthal map's disc: x east and y down from home, both -1 to 1, the rim at
// distance 1 (the antipode, pi radians away).
struct DiscPoint {
  double x = 0;
  double y = 0;
};

// Where a point lies on the disc centred on `home`: at its great-circle distance from home
// over pi along its initial bearing (north up). Home is the centre; its antipode is the rim's
// point north of the centre (any bearing reaches it).
DiscPoint AzimuthalOf(GeoPoint home, GeoPoint point);

// The point of the world at a point of the disc; none outside the disc.
std::optional<GeoPoint> GeoPointOfDisc(GeoPoint home, DiscPoint disc);

// The great-circle distance between two points, radians, 0 to pi.
double GreatCircleRad(GeoPoint from, GeoPoint to);

// The initial bearing of the great circle from one point to another, degrees clockwise from
// north, 0 to 360; 0 from a pole or to the point itself.
double InitialBearingDeg(GeoPoint from, GeoPoint to);

// The point reached from `from` along the great circle of the initial bearing (degrees) after
// the distance (radians); longitude folded into -180 to 180.
GeoPoint PointAlong(GeoPoint from, double bearingDeg, double distanceRad);

}  // namespace wavco
