#pragma once

#include "model/Numbers.h"

namespace wavco {

// Conventions of the whole model: angles in radians, latitude north positive, longitude WEST
// positive (east negative), bearings clockwise from true north (0 north, pi/2 east), distances
// along the Earth as central angles (0.15696 rad is 1000 km on the model's 6371 km Earth).

// A central angle and the initial bearing of a great circle.
struct GreatCirclePath {
  Stored angle = 0;    // rad, about 3.67e-6 to 3.1416 (see GreatCircleInverse)
  Stored bearing = 0;  // rad, 0 to TwoPi
};

// A point on the sphere.
struct SpherePoint {
  Stored lat = 0;  // rad, north positive
  Stored lon = 0;  // rad, west positive
};

// Point 1 of many great circles, with the sine and cosine of its latitude as the formulas below
// store them: the paths from one home share them, so they are worked out once. The functions
// that take a PathStart give, bit for bit, what those taking point 1's coordinates give.
struct PathStart {
  Stored lat = 0;  // rad, -HalfPi to HalfPi
  Stored lon = 0;  // rad, west positive
  Stored sinLat = 0;
  Stored cosLat = 0;
};
PathStart PathStartOf(Stored lat, Stored lon);

// Point 2 of a great circle from a PathStart with the terms the inverse formulas take of it: the
// sine (stored) and cosine of its latitude, and the cosine and sine of the longitude difference
// lon1 - lon2, unrounded. Paths that share point 2's latitude (a row of the world map) or its
// longitude (a column) share those terms. The functions taking a PathEnd give, bit for bit,
// what those taking point 2's coordinates give.
struct PathEnd {
  Stored lat = 0;  // rad, -HalfPi to HalfPi
  Stored lon = 0;  // rad, west positive
  Stored sinLat = 0;
  Extended cosLat = 1;
  Extended cosLonDifference = 1;
  Extended sinLonDifference = 0;
};
PathEnd PathEndOf(const PathStart& start, Stored lat, Stored lon);
// The point at the latitude of `sameLatitude` and the longitude of `sameLongitude`, both ends
// of paths from the same start, with their terms.
PathEnd PathEndOf(const PathEnd& sameLatitude, const PathEnd& sameLongitude);

// A bearing with its sine and cosine, unrounded as the direct formulas take them: the points
// along one great circle share them.
struct Heading {
  Stored bearing = 0;  // rad, 0 to TwoPi
  Extended sine = 0;
  Extended cosine = 1;
};
Heading HeadingOf(Stored bearing);

// The geometry of one radio path, filled once per path and valid for every moment charted on
// it. All points are reached from end 1 along the one initial bearing.
struct PathGeometry {
  Stored end1Lat = 0;  // end 1 (rad), from which every point is reached
  Stored end1Lon = 0;
  Stored end2Lat = 0;  // end 2 (rad)
  Stored end2Lon = 0;
  Stored pathAngle = 0;  // central angle between the ends, rad: about 3.67e-6 to 3.1416
  Stored bearing = 0;    // bearing at end 1 towards end 2, rad: 0 to TwoPi
  Stored midLat = 0;     // the point half the path angle from end 1
  Stored midLon = 0;
  // The points 0.15696 rad (1000 km) from end 1 and 1000 km short of end 2. Computed only when
  // pathAngle is at least 0.62784 (4000 km); otherwise they stay 0 and mean nothing.
  Stored nearLat = 0;
  Stored nearLon = 0;
  Stored farLat = 0;
  Stored farLon = 0;
};

// The central angle between point 1 and point 2 and the bearing at point 1 towards point 2.
// lat1, lat2: rad, -HalfPi to HalfPi (a 90 degree latitude converted with DegToRad lies just
// above HalfPi and counts as the pole); lon1, lon2: rad, west positive, any range.
// Result: angle 0.00001 to about 3.1416 rad, but see below; bearing 0 to TwoPi rad.
// Edges:
// - points within 0.00001 rad in both latitude and longitude: angle 0.00001, bearing 0;
// - point 1 within 0.00001 of the north pole: angle HalfPi - lat2, bearing ModelPi (south);
//   at the south pole: angle lat2 + HalfPi, bearing 0 (north);
// - both points within 0.00001 of the same pole, whatever their longitudes, are treated as
//   coincident (angle 0.00001, bearing 0), not given the tiny or negative angle of the pole rule;
// - point 2 at a pole takes the general formulas;
// - the general formulas take the guarded arc cosine, so a cosine that rounds beyond 1 gives an
//   angle of 0.0014272 (about 9 km), one that rounds to exactly 1 the limit ACS(1) = 3.67e-6,
//   the smallest angle there is; nearly antipodal points get about 3.14017, exactly antipodal
//   ones up to ACS(-1) = 3.1415963;
// - on one meridian the bearing is just below TwoPi (point 2 north) or just above ModelPi
//   (point 2 south); exactly antipodal points get some bearing within 0 to TwoPi.
GreatCirclePath GreatCircleInverse(Stored lat1, Stored lon1, Stored lat2, Stored lon2);
GreatCirclePath GreatCircleInverse(const PathStart& start, Stored lat2, Stored lon2);
GreatCirclePath GreatCircleInverse(const PathStart& start, const PathEnd& end);

// The point reached from point 1 after the central angle angleRad along the initial bearing
// bearingRad. lat1: rad, -HalfPi to HalfPi; lon1: rad, west positive; angleRad: rad, 0 to about
// 3.1416; bearingRad: rad, 0 to TwoPi.
// Result: lat -HalfPi to HalfPi; lon within -TwoPi to TwoPi, lon1 plus or minus at most pi and
// folded back only where it passes +-TwoPi (from +3.0 west by 0.5 gives +3.5, not -2.78).
// Edges: angleRad at most 0.00001 returns point 1; from within 0.00001 of a pole the point runs
// down (or up) the meridian of lon1 whatever the bearing; a bearing with sine exactly 0 (due
// north or south) keeps the meridian to within rounding.
SpherePoint GreatCircleDirect(Stored lat1, Stored lon1, Stored angleRad, Stored bearingRad);
SpherePoint GreatCircleDirect(const PathStart& start, Stored angleRad, Stored bearingRad);
SpherePoint GreatCircleDirect(const PathStart& start, Stored angleRad, const Heading& heading);

// The geometry of the path from end 1 (lat1, lon1) to end 2 (lat2, lon2), all in rad as for
// GreatCircleInverse. The four inputs are copied into the record; pathAngle and bearing come from
// GreatCircleInverse, the midpoint from GreatCircleDirect at half the path angle, and when
// pathAngle is at least 0.62784 also the near point at 0.15696 and the far point at
// pathAngle - 0.15696. Coincident ends (and ends at the same pole) give pathAngle 0.00001,
// bearing 0 and the midpoint at end 1.
PathGeometry ComputePathGeometry(Stored lat1, Stored lon1, Stored lat2, Stored lon2);
PathGeometry ComputePathGeometry(const PathStart& start, Stored lat2, Stored lon2);
PathGeometry ComputePathGeometry(const PathStart& start, const PathEnd& end);

}  // namespace wavco
