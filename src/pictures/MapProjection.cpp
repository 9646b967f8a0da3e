// Glossary: phi latitude, lambda longitude (east positive), both radians on a sphere; d the
// central angle between two points, beta the initial bearing (clockwise from north).

#include "pictures/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wavco {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Radians = Pi / 180;

// std::remainder gives -180 to 180 with both ends possible; the antimeridian is made 180
// throughout. So 190 becomes -170, and 540 becomes 180.
double Fold(double longitudeDeg) {
  const double folded = std::remainder(longitudeDeg, 360.0);
  return folded == -180 ? 180 : folded;
}

}  // namespace

std::optional<MapProjection> MapProjectionNamed(std::string_view name) {
  for (const auto& [text, projection] : MapProjectionNames) {
    if (name == text) return projection;
  }
  return std::nullopt;
}

double GreatCircleRad(GeoPoint from, GeoPoint to) {
  // The haversine form, exact for short distances; held within 0 to 1 against rounding.
  const double phi1 = from.latitudeDeg * Radians;
  const double phi2 = to.latitudeDeg * Radians;
  const double dPhi = phi2 - phi1;
  // Needs no folding: 170 and -170 differ by 340 degrees, whose half has the same squared sine as
  // that of 20.
  const double dLambda = (to.longitudeDeg - from.longitudeDeg) * Radians;
  const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                   std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
  return 2 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

double InitialBearingDeg(GeoPoint from, GeoPoint to) {
  const double phi1 = from.latitudeDeg * Radians;
  const double phi2 = to.latitudeDeg * Radians;
  const double dLambda = (to.longitudeDeg - from.longitudeDeg) * Radians;
  const double y = std::sin(dLambda) * std::cos(phi2);
  const double x =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
  // Both are zero when the points coincide on the equator, for example, where no direction is
  // defined.
  if (x == 0 && y == 0) return 0;
  const double beta = std::atan2(y, x) / Radians;
  // atan2 gives -180 to 180, so due west comes out as -90 and becomes 270.
  return beta < 0 ? beta + 360 : beta;
}

GeoPoint PointAlong(GeoPoint from, double bearingDeg, double distanceRad) {
  const double phi1 = from.latitudeDeg * Radians;
  const double beta = bearingDeg * Radians;
  const double sinPhi2 = std::sin(phi1) * std::cos(distanceRad) +
                         std::cos(phi1) * std::sin(distanceRad) * std::cos(beta);
  const double phi2 = std::asin(std::clamp(sinPhi2, -1.0, 1.0));
  // atan2 keeps the quadrant, so paths that turn more than 90 degrees of longitude come out right.
  const double dLambda = std::atan2(std::sin(beta) * std::sin(distanceRad) * std::cos(phi1),
                                    std::cos(distanceRad) - std::sin(phi1) * sinPhi2);
  // Going 20 degrees east along the equator from 170 gives 190, folded to -170.
  return {phi2 / Radians, Fold(from.longitudeDeg + dLambda / Radians)};
}

DiscPoint AzimuthalOf(GeoPoint home, GeoPoint point) {
  const double d = GreatCircleRad(home, point);
  if (d == 0) return {0, 0};
  const double beta = InitialBearingDeg(home, point) * Radians;
  const double r = d / Pi;
  // North is up while y grows downwards, hence the minus. A point a quarter of the way round the
  // globe due east lies at about {0.5, 0}.
  return {r * std::sin(beta), -r * std::cos(beta)};
}

std::optional<GeoPoint> GeoPointOfDisc(GeoPoint home, DiscPoint disc) {
  const double r = std::hypot(disc.x, disc.y);
  if (r > 1) return std::nullopt;
  if (r == 0) return home;
  // Undoes AzimuthalOf: the swapped, negated arguments give a bearing clockwise from north. It may
  // be negative, which PointAlong accepts since it takes only its sine and cosine.
  return PointAlong(home, std::atan2(disc.x, -disc.y) / Radians, r * Pi);
}

}  // namespace wavco
