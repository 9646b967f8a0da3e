// High-latitude blend of the control-point MUF.
//
// Glossary (angles in rad):
//   f        control-point MUF (MHz)        T     local mean time (hours)
//   phi      latitude, lambda longitude      Phi   geomagnetic latitude;  cPhi = cos Phi
//   psi      local-time angle                mu    fractional month (a day is 1/30 month)
//   nu       magnetic-longitude angle, -pi/2 to pi/2 (arc sine of nu0)
//   x        blend argument;  wp, wn  polar and ordinary weights, wp + wn = 1
//   sigma    season angle;    ss = sin sigma
//   R        sunspot number
//   P        high-latitude term: squared critical frequency over 0.66 (MHz^2)
//   southern formula: c2 = cos 2 sigma, sh = sin(nu/2), ch = cos(nu/2 - pi/20), sn = sin nu,
//   rt = sqrt|sn|, s1 = ss + 1, v the local-time shift in half turns, c4 = ch^4

#include "model/PolarBlend.h"

#include <cmath>

#include "model/Constants.h"

namespace wavco {

namespace {

Stored NorthernTerm(const PolarBlendBasis& basis, Stored psi, Stored ss, Extended r) {
  const Stored b =
      Store(std::exp(-1.2 * (std::cos(Ext(basis.geomagLat) - std::cos(Ext(psi)) * 0.41015) -
                             Ext(basis.cosGeomagLat))));
  return Store(Ext(b) * (r * 0.012 + 2) * (Ext(ss) * 0.3 + 1));
}

Stored SouthernTerm(const PolarBlendBasis& basis, Stored psi, Stored sigma, Stored ss, Extended r) {
  const Stored c2 = Store(std::cos(Ext(sigma) + Ext(sigma)));
  const Stored sh = basis.halfSine;
  const Stored sn = basis.sineOfAngle;
  const Stored c4 = basis.ch4;
  const Stored s1 = Store(Ext(ss) + 1);
  const Stored v = Store(((Ext(sh) - Ext(sn)) / 2 - basis.halfSineEighth) * Ext(ss) -
                         Ext(c2) * Ext(s1) * basis.signedRoot * basis.halfSineDecay);
  Stored p = Store((r / 50 + 2.5) + (Ext(c4) * (r * 0.002 + 1.3) + 0.5) * Ext(c2));
  p = Store(std::cos(Ext(psi) - (Ext(v) + 1) * Ext(ModelPi)) * (r * 0.005 + 1.3) + Ext(p));
  p = Store(((1 - Ext(ss) * Ext(ss)) * 0.4 + 1) * Ext(p) * std::exp(-Ext(ss) * Ext(c4)));
  return p;
}

}  // namespace

PolarBlendBasis PreparePolarBlend(Stored latRad, Stored lonRad, Stored geomagLatRad,
                                  Stored sunspotNumber) {
  const Extended r = Ext(sunspotNumber);
  PolarBlendBasis basis;
  basis.geomagLat = geomagLatRad;
  basis.cosGeomagLat = Store(std::cos(Ext(geomagLatRad)));
  Stored nu0 = Store(std::sin(Ext(lonRad) - DipolePoleLon) * std::cos(Ext(latRad)) /
                     Ext(basis.cosGeomagLat));
  const Stored nu1 = GuardedAcs(nu0);
  basis.magneticAngle = Store(Ext(HalfPi) - Ext(nu1));
  const Stored x =
      Store(Ext(basis.cosGeomagLat) * (std::sin(Ext(geomagLatRad)) * (r / 1000 + 0.2) + 2.2));
  basis.polarWeight = Store(std::exp(-std::pow(Ext(x), 6)));
  basis.ordinaryWeight = Store(1 - Ext(basis.polarWeight));

  // Only the southern formula reads the rest.
  if (geomagLatRad < 0) {
    const Extended nu = Ext(basis.magneticAngle);
    basis.halfSine = Store(std::sin(nu / 2));
    const Stored ch = Store(std::cos(nu / 2 - Ext(ModelPi) / 20));
    basis.sineOfAngle = Store(std::sin(nu));
    const Stored rt = Store(std::sqrt(std::fabs(Ext(basis.sineOfAngle))));
    // sn / rt is the signed square root of |sn|; at sn = 0 the quotient is 0 / 0 and its
    // limit, 0, is used.
    basis.signedRoot = rt == 0 ? 0 : Ext(basis.sineOfAngle) / Ext(rt);
    basis.halfSineEighth = std::pow(Ext(basis.halfSine), 8);
    basis.halfSineDecay = std::exp(-4 * Ext(basis.halfSine) * Ext(basis.halfSine));
    basis.ch4 = Store(std::pow(Ext(ch), 4));
  }
  return basis;
}

Stored PolarMufBlend(const PolarBlendBasis& basis, Stored mufMhz, Stored localTimeHours,
                     const PredictionSettings& settings) {
  const Extended r = Ext(settings.sunspotNumber);
  const Stored psi = Store(Ext(ModelPi) * Ext(localTimeHours) / 12);
  const Stored mu = Store(
      ((Ext(settings.hourUtc) / 24 + Ext(settings.day)) + Ext(settings.minuteUtc) / 1440) / 30 +
      Ext(settings.month) - 0.5);
  const Stored sigma = Store(Ext(mu) * Ext(ModelPi) / 12);
  const Stored ss = Store(std::sin(Ext(sigma)));

  const Stored p = 0 <= basis.geomagLat ? NorthernTerm(basis, psi, ss, r)
                                        : SouthernTerm(basis, psi, sigma, ss, r);

  // Both terms are squared critical frequencies; a negative southern term can make their sum
  // negative, which has no frequency and counts as 0.
  const Extended squared = Ext(mufMhz) * Ext(basis.ordinaryWeight) * Ext(mufMhz) / 8.12 +
                           Ext(basis.polarWeight) * 0.66 * Ext(p);
  return Store(std::sqrt(squared > 0 ? squared : 0) * 2.85);
}

Stored PolarMufBlend(Stored mufMhz, Stored localTimeHours, Stored latRad, Stored lonRad,
                     Stored geomagLatRad, const PredictionSettings& settings) {
  return PolarMufBlend(PreparePolarBlend(latRad, lonRad, geomagLatRad, settings.sunspotNumber),
                       mufMhz, localTimeHours, settings);
}

}  // namespace wavco
