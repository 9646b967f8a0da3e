#pragma once

#include <cstddef>
#include <string>

#include "model/Location.h"
#include "model/Numbers.h"

namespace wavco {

// The plain form of a coordinate cut to its first `width` characters, never rounded. A value
// whose plain form is in exponent form (most magnitudes below 0.1) is cut from its fixed
// decimals instead, in the plain form's style, with the zeros at the end of the cut dropped:
// 0.05 gives " .05", -0.05 "-.05"; a cut that keeps no digit but zeros gives " 0".
std::string CutCoordinateText(float valueDeg, std::size_t width);

// The short forms of the chart headers: the magnitude's text cut to 6 (latitude) or 7
// (longitude) characters and the hemisphere letter: " 29N", " 33.86N", " 33.5S"; " 98W",
// " 151.21W", " 151E"; 0.05 shows as " .05N".
std::string FormatLatitude(float latitudeDeg);
std::string FormatLongitude(float longitudeDeg);

struct PathCoordinateTexts {
  std::string transmitterLatitude;
  std::string transmitterLongitude;
  std::string receiverLatitude;
  std::string receiverLongitude;
};
PathCoordinateTexts FormatPathCoordinates(const Location& transmitter, const Location& receiver);

// The great-circle distance in whole nautical miles (59.999 per degree), 0 for ends within
// 0.001 rad of each other in both coordinates.
float PathDistanceNm(const Location& transmitter, const Location& receiver);

// The transmitter's end of the distance, for the many paths from one place: its coordinates in
// radians as the distance stores them, and the sine and cosine of its latitude, unrounded as the
// distance takes them. The distance from it is bit for bit PathDistanceNm's.
struct DistanceStart {
  Stored latitudeRad = 0;
  Stored longitudeRad = 0;  // west positive
  Extended sinLatitude = 0;
  Extended cosLatitude = 1;
};
DistanceStart DistanceStartOf(const Location& transmitter);
float PathDistanceNm(const DistanceStart& transmitter, const Location& receiver);

// The receiver's end of a distance from a DistanceStart, with the terms the distance takes of
// it: its latitude in radians with its sine and cosine, the difference of the longitudes in
// radians and the cosine of that difference folded into a half turn either way (where they
// differ by 0.001 rad or more), unrounded. Paths that share the receiver's latitude (a row of
// the world map) or its longitude (a column) share those terms; the distance from them is bit
// for bit PathDistanceNm's.
struct DistanceEnd {
  Stored latitudeRad = 0;
  Extended sinLatitude = 0;
  Extended cosLatitude = 1;
  Stored longitudeDifferenceRad = 0;  // the transmitter's west longitude less the receiver's
  Extended cosLongitudeDifference = 1;
};
DistanceEnd DistanceEndOf(const DistanceStart& transmitter, const Location& receiver);
// The end at the latitude of `sameLatitude` and the longitude of `sameLongitude`, both from the
// same transmitter, with their terms.
DistanceEnd DistanceEndOf(const DistanceEnd& sameLatitude, const DistanceEnd& sameLongitude);
float PathDistanceNm(const DistanceStart& transmitter, const DistanceEnd& receiver);

}  // namespace wavco
