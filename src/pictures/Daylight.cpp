/*
 * Turns the model's solar position into the map point under the sun, from which the sine of the
 * sun's elevation anywhere follows, so one SubsolarPoint call can serve many SunElevationSine
 * calls.
 */
#include "pictures/Daylight.h"

#include <cmath>
#include <numbers>

#include "model/Constants.h"

namespace wavco {

namespace {

constexpr double Radians = std::numbers::pi / 180;

}  // namespace

GeoPoint SubsolarPoint(const SolarPosition& sun) {
  // The model's radians are degrees times its own DegToRad; its RadToDeg brings them back.
  const double latitudeDeg = static_cast<double>(Ext(sun.declination) * Ext(RadToDeg));
  double longitudeDeg = -static_cast<double>(Ext(sun.sunLongitude) * Ext(RadToDeg));
  // A west longitude of 270 arrives as -270 and folds to 90 east.
  longitudeDeg = std::remainder(longitudeDeg, 360.0);
  // The antimeridian thus comes out as 180 only.
  if (longitudeDeg == -180) longitudeDeg = 180;
  return {latitudeDeg, longitudeDeg};
}

double SunElevationSine(GeoPoint point, GeoPoint subsolar) {
  const double lat = point.latitudeDeg * Radians;
  const double sunLat = subsolar.latitudeDeg * Radians;
  const double hourAngle = (point.longitudeDeg - subsolar.longitudeDeg) * Radians;
  return std::sin(lat) * std::sin(sunLat) + std::cos(lat) * std::cos(sunLat) * std::cos(hourAngle);
}

}  // namespace wavco
