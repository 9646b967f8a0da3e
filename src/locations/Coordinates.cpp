// Coordinates: the short texts of the chart headers and the distance in nautical
// miles. Symbols of the distance: φ latitude, λ longitude (degrees, then radians with the suffix
// r), Δ the difference of longitudes, x the cosine of the central angle, c the central angle in
// radians, a in degrees.
#include "locations/Coordinates.h"

#include <cmath>
#include <limits>

#include "model/Constants.h"
#include "model/Numbers.h"
#include "text/DecimalDigits.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

namespace {

bool HasExponentForm(const std::string& plainText) {
  return plainText.find('E') != std::string::npos;
}

// The fixed-decimal text of a value below 1 in magnitude, in the style of the plain form
// (".05", not "0.05"): its sign or blank, the point, the zeros and the 16 significant digits.
std::string FixedFractionText(float value) {
  const DecimalDigits decimal = SignificantDigits(value);
  std::string text = decimal.negative ? "-" : " ";
  text += ".";
  text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
  return text + TrimmedDigits(decimal);
}

}  // namespace

std::string CutCoordinateText(float valueDeg, std::size_t width) {
  const std::string plain = PlainNumberText(valueDeg);
  if (!HasExponentForm(plain) || !(std::fabs(Ext(valueDeg)) < 1)) return Left(plain, width);
  std::string cut = Left(FixedFractionText(valueDeg), width);
  if (cut.find_first_of("123456789") == std::string::npos) return " 0";
  cut.erase(cut.find_last_not_of('0') + 1);
  return cut;
}

std::string FormatLatitude(float latitudeDeg) {
  if (latitudeDeg < 0) return CutCoordinateText(Store(-Ext(latitudeDeg)), 6) + "S";
  return CutCoordinateText(latitudeDeg, 6) + "N";
}

std::string FormatLongitude(float longitudeDeg) {
  if (longitudeDeg < 0) return CutCoordinateText(Store(-Ext(longitudeDeg)), 7) + "E";
  return CutCoordinateText(longitudeDeg, 7) + "W";
}

PathCoordinateTexts FormatPathCoordinates(const Location& transmitter, const Location& receiver) {
  return {FormatLatitude(transmitter.latitude), FormatLongitude(transmitter.longitude),
          FormatLatitude(receiver.latitude), FormatLongitude(receiver.longitude)};
}

DistanceStart DistanceStartOf(const Location& transmitter) {
  const Stored phi1r = Store(Ext(transmitter.latitude) / Ext(RadToDeg));
  const Stored lambda1r = Store(Ext(transmitter.longitude) / Ext(RadToDeg));
  const SineCosine latitude = SinCos(Ext(phi1r));
  return {phi1r, lambda1r, latitude.sine, latitude.cosine};
}

float PathDistanceNm(const Location& transmitter, const Location& receiver) {
  return PathDistanceNm(DistanceStartOf(transmitter), receiver);
}

float PathDistanceNm(const DistanceStart& transmitter, const Location& receiver) {
  return PathDistanceNm(transmitter, DistanceEndOf(transmitter, receiver));
}

DistanceEnd DistanceEndOf(const DistanceStart& transmitter, const Location& receiver) {
  DistanceEnd end;
  end.latitudeRad = Store(Ext(receiver.latitude) / Ext(RadToDeg));
  const SineCosine latitude = SinCos(Ext(end.latitudeRad));
  end.sinLatitude = latitude.sine;
  end.cosLatitude = latitude.cosine;
  const Stored lambda2r = Store(Ext(receiver.longitude) / Ext(RadToDeg));
  end.longitudeDifferenceRad = Store(Ext(transmitter.longitudeRad) - Ext(lambda2r));
  if (!(std::fabs(Ext(end.longitudeDifferenceRad)) < 0.001)) {
    Stored delta = end.longitudeDifferenceRad;
    if (Ext(delta) > Ext(ModelPi)) delta = Store(Ext(delta) - 2 * Ext(ModelPi));
    if (Ext(delta) < -Ext(ModelPi)) delta = Store(Ext(delta) + 2 * Ext(ModelPi));
    const Stored dDeg = Store(Ext(RadToDeg) * Ext(delta));
    end.cosLongitudeDifference = std::cos(Ext(dDeg) / Ext(RadToDeg));
  }
  return end;
}

DistanceEnd DistanceEndOf(const DistanceEnd& sameLatitude, const DistanceEnd& sameLongitude) {
  DistanceEnd end = sameLatitude;
  end.longitudeDifferenceRad = sameLongitude.longitudeDifferenceRad;
  end.cosLongitudeDifference = sameLongitude.cosLongitudeDifference;
  return end;
}

float PathDistanceNm(const DistanceStart& transmitter, const DistanceEnd& receiver) {
  const Stored phi1r = transmitter.latitudeRad;
  const Stored phi2r = receiver.latitudeRad;
  const Stored delta = receiver.longitudeDifferenceRad;

  Stored c = 0;
  if (std::fabs(Ext(delta)) < 0.001) {
    if (Ext(phi1r) - Ext(phi2r) > 0.001) {
      c = Store(Ext(phi1r) - Ext(phi2r));
    } else if (Ext(phi2r) - Ext(phi1r) > 0.001) {
      c = Store(Ext(phi2r) - Ext(phi1r));
    } else {
      // Both ends within 0.001 rad of each other: no distance to speak of.
      return 0;
    }
  } else {
    const Stored x =
        Store(receiver.cosLatitude * transmitter.cosLatitude * receiver.cosLongitudeDifference +
              receiver.sinLatitude * transmitter.sinLatitude);
    if (x == 0) {
      // The arc tangent of the infinite quotient.
      c = Store(std::atan(std::numeric_limits<Extended>::infinity()));
    } else {
      const Stored t = Store(std::sqrt(1 - Ext(x) * Ext(x)) / Ext(x));
      c = Store(std::atan(Ext(t)));
    }
  }
  Stored aDeg = Store(Ext(RadToDeg) * Ext(c));
  // A negative arc tangent is an angle past 90 degrees. Near 90 degrees (a pole to the equator)
  // it can land on -90 or a few 1e-5 below, since RadToDeg is a little above 180/pi; those need
  // the 180 as much as the rest, or the distance comes out negative. Exactly antipodal ends
  // give the arc tangent of -0, which is half a turn too.
  if (std::signbit(aDeg)) aDeg = Store(Ext(aDeg) + 180);
  const Stored n = Store(Ext(aDeg) * 59.999);
  // Only latitudes far outside -90 to 90 (a file may hold 1E38) on one meridian make the angle
  // overflow; the distance then stays at the largest float, as NumberValue keeps such numbers,
  // rather than showing an infinity.
  if (!std::isfinite(n)) return std::numeric_limits<float>::max();
  return Store(std::floor(Ext(n) + 0.5));
}

}  // namespace wavco
