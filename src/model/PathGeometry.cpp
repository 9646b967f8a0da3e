// Great-circle geometry on the model's spherical Earth.
//
// Glossary (all rad unless noted; longitudes west positive):
//   lat1, lon1   point 1 (the start)          lat2, lon2  point 2
//   sa, ca       sine and cosine of lat1      sb          sine of lat2
//   c            cosine of the central angle  k           cosine of the bearing at point 1
//   cd           cosine of the angle moved    s           sine of the reached latitude
//   colat        colatitude of the point reached
//   q            cosine of the longitude difference from point 1 to the point reached
//
// Every named quantity is stored as a float; each step is one expression evaluated in extended
// precision from stored values, so the results depend on where the code stores.

#include "model/PathGeometry.h"

#include <cmath>

#include "model/Constants.h"

namespace wavco {

namespace {

// Points closer than this in latitude and longitude count as one; also the tolerance of the
// pole tests and the smallest path angle.
constexpr double Coincident = 0.00001;

bool AtNorthPole(Stored lat) { return std::fabs(Ext(lat) - Ext(HalfPi)) <= Coincident; }
bool AtSouthPole(Stored lat) { return std::fabs(Ext(HalfPi) + Ext(lat)) <= Coincident; }

// The direct formulas for an angle whose stored cosine and extended sine are given, so that the
// fixed angle of the near point has them worked out once.
SpherePoint Direct(const PathStart& start, Stored angleRad, Stored cd, Extended sinAngle,
                   const Heading& heading) {
  if (Coincident >= Ext(angleRad)) {
    return {start.lat, start.lon};
  }
  if (AtNorthPole(start.lat)) {
    return {Store(Ext(HalfPi) - Ext(angleRad)), start.lon};
  }
  if (AtSouthPole(start.lat)) {
    return {Store(Ext(angleRad) - Ext(HalfPi)), start.lon};
  }

  const Stored sa = start.sinLat;
  const Stored ca = start.cosLat;
  Stored s = Store(Ext(cd) * Ext(sa) + sinAngle * Ext(ca) * heading.cosine);
  const Stored colat = GuardedAcs(s);
  Stored q = Store((Ext(cd) - Ext(s) * Ext(sa)) / (std::sin(Ext(colat)) * Ext(ca)));
  const Stored dlon = GuardedAcs(q);
  const Stored lat = Store(Ext(HalfPi) - Ext(colat));
  // West positive: a bearing towards the west (sine below 0) increases the longitude.
  Stored lon =
      heading.sine <= 0 ? Store(Ext(dlon) + Ext(start.lon)) : Store(Ext(start.lon) - Ext(dlon));
  if (TwoPi < lon) {
    lon = Store(Ext(lon) - Ext(TwoPi));
  }
  if (-TwoPi > lon) {
    lon = Store(Ext(TwoPi) + Ext(lon));
  }
  return {lat, lon};
}

// The near point's fixed angle with its cosine and sine.
struct FixedAngle {
  Stored angle;
  Stored cosine;
  Extended sine;
};
const FixedAngle& NearPointAngle() {
  static const FixedAngle near = [] {
    const Stored angle = Store(PathAngle1000Km);
    return FixedAngle{angle, Store(std::cos(Ext(angle))), std::sin(Ext(angle))};
  }();
  return near;
}

}  // namespace

PathStart PathStartOf(Stored lat, Stored lon) {
  return {lat, lon, Store(std::sin(Ext(lat))), Store(std::cos(Ext(lat)))};
}

GreatCirclePath GreatCircleInverse(Stored lat1, Stored lon1, Stored lat2, Stored lon2) {
  return GreatCircleInverse(PathStartOf(lat1, lon1), lat2, lon2);
}

PathEnd PathEndOf(const PathStart& start, Stored lat, Stored lon) {
  const SineCosine latitude = SinCos(Ext(lat));
  const SineCosine difference = SinCos(Ext(start.lon) - Ext(lon));
  return {lat, lon, Store(latitude.sine), latitude.cosine, difference.cosine, difference.sine};
}

PathEnd PathEndOf(const PathEnd& sameLatitude, const PathEnd& sameLongitude) {
  return {sameLatitude.lat,
          sameLongitude.lon,
          sameLatitude.sinLat,
          sameLatitude.cosLat,
          sameLongitude.cosLonDifference,
          sameLongitude.sinLonDifference};
}

GreatCirclePath GreatCircleInverse(const PathStart& start, Stored lat2, Stored lon2) {
  return GreatCircleInverse(start, PathEndOf(start, lat2, lon2));
}

GreatCirclePath GreatCircleInverse(const PathStart& start, const PathEnd& end) {
  const Stored lat1 = start.lat;
  const Stored lon1 = start.lon;
  const Stored lat2 = end.lat;
  const Stored lon2 = end.lon;
  const GreatCirclePath coincident{Store(Coincident), 0};
  if (!(std::fabs(Ext(lat1) - Ext(lat2)) > Coincident) &&
      !(std::fabs(Ext(lon1) - Ext(lon2)) > Coincident)) {
    return coincident;
  }
  // At a pole every longitude names the same point: two ends at one pole are coincident, where
  // the pole rules below would give a tiny, possibly negative angle.
  if (AtNorthPole(lat1)) {
    if (AtNorthPole(lat2)) {
      return coincident;
    }
    return {Store(Ext(HalfPi) - Ext(lat2)), ModelPi};
  }
  if (AtSouthPole(lat1)) {
    if (AtSouthPole(lat2)) {
      return coincident;
    }
    return {Store(Ext(lat2) + Ext(HalfPi)), 0};
  }

  const Stored sa = start.sinLat;
  const Stored ca = start.cosLat;
  const Stored sb = end.sinLat;
  Stored c = Store(Ext(sb) * Ext(sa) + end.cosLat * Ext(ca) * end.cosLonDifference);
  const Stored angle = GuardedAcs(c);
  // The guarded angle is at least 0.0014 rad (or the limit value of ACS(+-1)), and point 1 is
  // off the poles, so the divisor is not zero.
  Stored k = Store((Ext(sb) - Ext(c) * Ext(sa)) / (std::sin(Ext(angle)) * Ext(ca)));
  Stored bearing = GuardedAcs(k);
  if (end.sinLonDifference <= 0) {
    bearing = Store(Ext(TwoPi) - Ext(bearing));
  }
  return {angle, bearing};
}

SpherePoint GreatCircleDirect(Stored lat1, Stored lon1, Stored angleRad, Stored bearingRad) {
  return GreatCircleDirect(PathStartOf(lat1, lon1), angleRad, bearingRad);
}

Heading HeadingOf(Stored bearing) {
  return {bearing, std::sin(Ext(bearing)), std::cos(Ext(bearing))};
}

SpherePoint GreatCircleDirect(const PathStart& start, Stored angleRad, Stored bearingRad) {
  return GreatCircleDirect(start, angleRad, HeadingOf(bearingRad));
}

SpherePoint GreatCircleDirect(const PathStart& start, Stored angleRad, const Heading& heading) {
  return Direct(start, angleRad, Store(std::cos(Ext(angleRad))), std::sin(Ext(angleRad)), heading);
}

PathGeometry ComputePathGeometry(Stored lat1, Stored lon1, Stored lat2, Stored lon2) {
  return ComputePathGeometry(PathStartOf(lat1, lon1), lat2, lon2);
}

PathGeometry ComputePathGeometry(const PathStart& start, Stored lat2, Stored lon2) {
  return ComputePathGeometry(start, PathEndOf(start, lat2, lon2));
}

PathGeometry ComputePathGeometry(const PathStart& start, const PathEnd& end) {
  PathGeometry path;
  path.end1Lat = start.lat;
  path.end1Lon = start.lon;
  path.end2Lat = end.lat;
  path.end2Lon = end.lon;
  const GreatCirclePath inverse = GreatCircleInverse(start, end);
  path.pathAngle = inverse.angle;
  path.bearing = inverse.bearing;

  const Heading heading = HeadingOf(path.bearing);
  const Stored half = Store(Ext(path.pathAngle) / 2);
  const SpherePoint mid = GreatCircleDirect(start, half, heading);
  path.midLat = mid.lat;
  path.midLon = mid.lon;

  if (PathAngle4000Km <= Ext(path.pathAngle)) {
    const FixedAngle& near = NearPointAngle();
    const SpherePoint nearPoint = Direct(start, near.angle, near.cosine, near.sine, heading);
    path.nearLat = nearPoint.lat;
    path.nearLon = nearPoint.lon;
    const Stored rest = Store(Ext(path.pathAngle) - PathAngle1000Km);
    const SpherePoint farPoint = GreatCircleDirect(start, rest, heading);
    path.farLat = farPoint.lat;
    path.farLon = farPoint.lon;
  }
  return path;
}

}  // namespace wavco
