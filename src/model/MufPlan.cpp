// The hour-independent part of the MUF: control points, geomagnetic latitude, the day at each
// point and the path's factors.
//
// Glossary (angles in rad, longitudes west positive, times in hours UTC):
//   d, beta      path angle and bearing at end 1;  n hops, w = 1 / 2n;  k odd, 1 to 2n - 1
//   phi, lambda  control point (lambda 0 to TwoPi)
//   g, Phi       sine of the geomagnetic latitude, and the latitude
//   F            high-latitude field term (MHz)
//   a            day-of-year angle;  e = 0.409 cos a, the negated solar declination
//   N            UTC of local solar noon at the point
//   H            hop-length factor, 1 to 3.5
//   L            ionospheric day length: hours of the sun above the altitude of sine -0.26
//   r, s         ionospheric sunrise and sunset (0 to 24)
//   z            |cos| of the noon zenith angle;  tau  daytime time constant (at least 0.1)
//   p            tau in the scale of the day's phase (ModelPi from sunrise to sunset)
//   Q'           the night's ionization at the next sunrise

#include "model/MufPlan.h"

#include <algorithm>
#include <cmath>

#include "model/Constants.h"

namespace wavco {

namespace {

constexpr Extended MostHops = 6;            // from a path angle of 3.1392 rad on
constexpr double PolarGeomagLat = 0.95993;  // 55 degrees
constexpr double TwilightSine = -0.26;      // sine of the sun's altitude that bounds the day

int Sign(Extended value) { return (value > 0) - (value < 0); }

// The ionospheric day at a point with latitude phi, noon N, and the day's solar term e.
// sinPhi, cosPhi: the sine and cosine of the point's latitude, unrounded.
void PlanDay(MufControlPoint& point, const MufDayTerms& day, Extended sinPhi, Extended cosPhi) {
  const Stored e = day.e;
  const Stored phi = point.lat;
  const Extended noonCosine = std::cos(Ext(e) + Ext(phi));
  if (noonCosine <= TwilightSine) {
    point.polarNight = true;
    return;
  }
  // The denominator is at least 0.001, since |phi| < pi/2 and |e| <= 0.409.
  Stored c = Store((TwilightSine + sinPhi * day.sinE) / (cosPhi * day.cosE + 0.001));
  const Stored halfDayAngle = GuardedAcs(c);
  const Stored dayLength = Store(12 - 7.6394 * (Ext(HalfPi) - Ext(halfDayAngle)));
  Stored sunrise = Store(Ext(point.noonUtc) - Ext(dayLength) / 2);
  if (0 > sunrise) {
    sunrise = Store(24 + Ext(sunrise));
  }
  Stored sunset = Store(Ext(dayLength) / 2 + Ext(point.noonUtc));
  if (24 < sunset) {
    sunset = Store(Ext(sunset) - 24);
  }
  const Stored z = Store(std::fabs(noonCosine));
  Stored tau = Store(std::pow(Ext(z), 9.600001) * 9.7);
  if (0.1 >= tau) {
    tau = Store(0.1);
  }
  point.dayLengthHours = dayLength;
  point.sunriseUtc = sunrise;
  point.sunsetUtc = sunset;
  point.noonCosZenith = z;
  point.tauHours = tau;

  // L is at least about 0.011 hours here, since the guarded half-day angle is at least 0.0014.
  const Stored p = Store(Ext(tau) * Ext(ModelPi) / Ext(dayLength));
  point.phaseTau = p;
  point.phaseDenominator = Ext(p) * Ext(p) + 1;
  // exp(-L / tau) is not limited here; it can only underflow towards 0.
  point.leftAtSunrise = Store((1 + std::exp(-Ext(dayLength) / Ext(tau))) * Ext(p) * Ext(z) *
                              std::exp((Ext(dayLength) - 24) / 2) / point.phaseDenominator);
  const Stored y = LimitExponent(Store(-Ext(dayLength) / Ext(tau)));
  point.nightScale = (1 + std::exp(Ext(y))) * Ext(p) * Ext(z);
}

MufControlPoint PlanControlPoint(const PathStart& end1, const Heading& heading, Stored along,
                                 const PredictionSettings& settings, const MufDayTerms& day) {
  MufControlPoint point;
  const SpherePoint reached = GreatCircleDirect(end1, along, heading);
  point.lat = reached.lat;
  point.lon = reached.lon;
  if (0 > point.lon) {
    point.lon = Store(Ext(TwoPi) + Ext(point.lon));
  }
  const Stored phi = point.lat;
  const Stored lambda = point.lon;
  point.localTimeOffsetHours = Ext(RadToDeg) * Ext(lambda) / 15;
  const Extended sinPhi = std::sin(Ext(phi));
  const Extended cosPhi = std::cos(Ext(phi));

  Stored g = Store(sinPhi * DipolePoleCosColat +
                   cosPhi * DipolePoleSinColat * std::cos(Ext(lambda) - DipolePoleLon));
  const Stored geomagColat = GuardedAcs(g);
  point.geomagLat = Store(Ext(HalfPi) - Ext(geomagColat));
  point.polar = !(std::fabs(Ext(point.geomagLat)) < PolarGeomagLat);
  if (point.polar) {
    point.fieldTermMhz = Store(std::sqrt(Ext(g) * 3 * Ext(g) + 1) * 0.3789 - 0.5);
    point.blend = PreparePolarBlend(phi, lambda, point.geomagLat, settings.sunspotNumber);
  }

  Stored noon = Store((Ext(lambda) * 3.82 + 12) + day.noonShift);
  if (24 < noon) {
    noon = Store(Ext(noon) - 24);
  } else if (0 > noon) {
    noon = Store(24 + Ext(noon));
  }
  point.noonUtc = noon;
  PlanDay(point, day, sinPhi, cosPhi);

  point.dayLengthFactor = 1 - std::exp((Ext(point.dayLengthHours) - 24) / 3) * 0.1;
  const int i = Sign(std::fabs(sinPhi) - cosPhi) + 1;
  point.latitudeFactor = 1 - static_cast<Extended>(i) * 0.1;
  return point;
}

}  // namespace

Stored LimitExponent(Stored x) {
  constexpr double Bound = 37;
  if (-Bound > x) return Store(-Bound);
  if (Bound < x) return Store(Bound);
  return x;
}

MufDayTerms MufDayTermsOf(const PredictionSettings& settings) {
  MufDayTerms day;
  day.month = settings.month;
  day.day = settings.day;
  const Stored dayAngle =
      Store(((30.4 * (Ext(settings.month) - 1) + 10) + Ext(settings.day)) * 0.0172);
  day.e = Store(std::cos(Ext(dayAngle)) * 0.409);
  day.sinE = std::sin(Ext(day.e));
  day.cosE = std::cos(Ext(day.e));
  day.noonShift = (std::sin(Ext(dayAngle) * 2) * 1.2 + std::sin(Ext(dayAngle))) * 0.13;
  return day;
}

MufPlan PlanMuf(const PathGeometry& geometry, const PredictionSettings& settings) {
  return PlanMuf(geometry, settings, MufDayTermsOf(settings));
}

MufPlan PlanMuf(const PathGeometry& geometry, const PredictionSettings& settings,
                const MufDayTerms& day) {
  MufPlan plan;
  plan.geometry = geometry;
  plan.month = settings.month;
  plan.day = settings.day;
  plan.sunspotNumber = settings.sunspotNumber;

  const Stored d = geometry.pathAngle;
  // A path on the sphere has at most 6 hops. Only an end at a pole with a latitude outside -90
  // to 90 (which files may hold) gives a longer path angle, up to the float range: a hop count
  // of that size would leave the float k below unable to count through it.
  plan.hops = Store(std::min(1 + std::floor(Ext(d) / PathAngle4000Km), MostHops));
  const Stored w = Store(1 / (Ext(plan.hops) * 2));

  Stored hop = Store(Ext(d) * 2.5 / Ext(plan.hops));
  if (HalfPi < hop) {
    hop = HalfPi;
  }
  hop = Store(std::sin(Ext(hop)));
  plan.hopFactor = Store(Ext(hop) * 2.5 * std::sqrt(Ext(hop)) + 1);

  const int j = 1 - Sign(Ext(geometry.end1Lat)) * Sign(Ext(geometry.end2Lat));
  plan.hemisphereFactor = 0.1 * static_cast<Extended>(j) + 1;

  const PathStart end1 = PathStartOf(geometry.end1Lat, geometry.end1Lon);
  const Heading heading = HeadingOf(geometry.bearing);
  plan.points.reserve(static_cast<std::size_t>(MostHops));
  for (Stored k = 1; Ext(k) <= 2 * Ext(plan.hops) - 1; k = Store(Ext(k) + 2)) {
    const Stored along = Store(Ext(k) * Ext(d) * Ext(w));
    plan.points.push_back(PlanControlPoint(end1, heading, along, settings, day));
  }
  return plan;
}

}  // namespace wavco
