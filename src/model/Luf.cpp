// Lowest usable frequency from an index of daytime absorption.
//
// Glossary (angles in rad):
//   phi, lambda   the point (west positive)     delta, lambdaS  declination, subsolar longitude
//   chi0          noon zenith angle, |delta - phi|
//   a, L          |phi| in rad and in degrees   W     winter factor, 1 to 1.825
//   p             latitude exponent of the noon absorption
//   P             cos(chi0)^p                   A0    noon absorption index
//   c, chi        cosine of the present zenith angle, and the angle
//   n             diurnal half-exponent
//   Ch1, Ch0      obliquity factors of chi and chi0
//   d             path angle; theta, sTheta, cTheta  half of it with its sine and cosine
//   G             geometry factor of medium and long paths (MHz per square root of the index)

#include "model/Luf.h"

#include <cmath>

#include "model/Constants.h"
#include "model/Obliquity.h"

namespace wavco {

namespace {

// The index where the sun never rises, and the floor of the noon absorption.
constexpr double NoSunIndex = 1e-13;
constexpr double LeastNoonIndex = 1e-11;

bool InLocalWinter(Stored lat, Stored month) {
  if (lat >= 0) {
    return month == 12 || month == 1;
  }
  return month == 6 || month == 7;
}

Stored LatitudeExponent(Stored a) {
  if (a < 0.45) {
    return Store(1.4 - 2.44 * Ext(a));
  }
  if (a < 0.87) {
    return Store(0.3);
  }
  if (a < 1.15) {
    return Store(1.07 * (0.87 - Ext(a)) + 0.3);
  }
  return 0;
}

Stored DiurnalHalfExponent(Stored latDeg) {
  if (latDeg <= 18) {
    return Store((Ext(latDeg) / 18 * 0.08 + 0.58) * 0.5);
  }
  if (latDeg <= 24) {
    return Store(((Ext(latDeg) - 18) * 0.22 / 6 + 0.66) * 0.5);
  }
  return Store(0.44);
}

}  // namespace

SunTerms SunTermsOf(const SolarPosition& sun) {
  return {sun, std::sin(Ext(sun.declination)), std::cos(Ext(sun.declination))};
}

Stored AbsorptionIndex(Stored latRad, Stored lonRad, const SolarPosition& sun, Stored month) {
  return AbsorptionIndex(latRad, lonRad, SunTermsOf(sun), month);
}

Stored AbsorptionIndex(Stored latRad, Stored lonRad, const SunTerms& terms, Stored month) {
  const SolarPosition& sun = terms.sun;
  const Stored phi = latRad;
  const Stored delta = sun.declination;
  const Stored chi0 = Store(std::fabs(Ext(delta) - Ext(phi)));
  if (chi0 >= 1.57) {
    return Store(NoSunIndex);
  }

  const Stored a = Store(std::fabs(Ext(phi)));
  const Stored latDeg = Store(Ext(a) * Ext(RadToDeg));
  Stored w = 1;
  if (latDeg >= 30 && InLocalWinter(phi, month)) {
    w = Store((30 - std::fabs(60 - Ext(latDeg))) * 0.0275 + 1);
  }
  const Stored p = LatitudeExponent(a);
  // The noon angle's cosine serves the noon power here, and with its sine the noon obliquity
  // factor below.
  const SineCosine noon = SinCos(Ext(chi0));
  const Stored noonPower = Store(std::pow(noon.cosine, Ext(p)));
  Stored a0 = Store(Ext(w) * 286 * (Ext(a) * 0.1 + 1) * Ext(noonPower));
  if (a0 <= LeastNoonIndex) {
    a0 = Store(LeastNoonIndex);
  }

  Stored c = Store(terms.sinDeclination * std::sin(Ext(phi)) +
                   terms.cosDeclination * std::cos(Ext(phi)) *
                       std::cos(Ext(lonRad) - Ext(sun.sunLongitude)));
  const Stored chi = GuardedAcs(c);
  if (chi > 1.8) {
    return Store(Ext(a0) / 100);
  }

  const Stored n = DiurnalHalfExponent(latDeg);
  const Stored ch1 = ObliquityFactor(chi);
  const Stored ch0 = ObliquityFactor(chi0, Store(noon.cosine), noon.sine);
  return Store(std::pow(Ext(ch1) / Ext(ch0), -2 * Ext(n)) * Ext(a0));
}

Stored ComputeLuf(const PathGeometry& geometry, const SolarPosition& sun, Stored month) {
  return ComputeLuf(geometry, SunTermsOf(sun), month);
}

Stored ComputeLuf(const PathGeometry& geometry, const SunTerms& sun, Stored month) {
  const Stored d = geometry.pathAngle;
  const Stored aMid = AbsorptionIndex(geometry.midLat, geometry.midLon, sun, month);
  Stored luf = 0;
  if (d <= PathAngle2000Km) {
    const Stored theta = Store(Ext(d) / 2);
    const Stored sTheta = Store(std::sin(Ext(theta)));
    const Stored cTheta = Store(std::cos(Ext(theta)));
    // T is the tangent of the ray's elevation for a reflection where the ratio of Earth radius
    // to layer radius is 0.985; the whole expression is one step.
    const Extended tanElevation = (Ext(cTheta) - 0.985) / Ext(sTheta);
    const Extended k = std::sqrt(1 - 0.9784 / (tanElevation * tanElevation + 1));
    luf = Store(std::sqrt(Ext(aMid) / 40 / k));
  } else if (d <= PathAngle4000Km) {
    const Stored g = Store(0.045 * (Ext(d) * 11.9456 + 4));
    luf = Store(std::sqrt(Ext(aMid)) * Ext(g));
  } else {
    const Stored aNear = AbsorptionIndex(geometry.nearLat, geometry.nearLon, sun, month);
    const Stored aFar = AbsorptionIndex(geometry.farLat, geometry.farLon, sun, month);
    const Stored g = Store(0.045 * (Ext(d) * 6.371 + 7.5));
    luf = Store(std::sqrt((Ext(aMid) * 2 + Ext(aNear) + Ext(aFar)) / 4) * Ext(g));
  }
  if (luf < 1) {
    luf = 1;
  }
  if (luf > 50) {
    luf = 50;
  }
  return luf;
}

}  // namespace wavco
