// Solar position from the day of year and the time of day.
//
// Glossary:
//   dn       day number with the time of day as a fraction (days)
//   y4       the year's place in the leap cycle, 0 for a leap year
//   c        days from the start of the last leap year (days)
//   A        annual angle (rad)
//   S1, C1   sine and cosine of A;  S2, C2  sine and cosine of 2A;  K = 2 cos A
//   delta    declination series (degrees)
//   E        equation of time (minutes)
//   G        Greenwich hour angle of the sun (degrees, west positive)

#include "model/SolarPosition.h"

#include <cmath>

#include "model/Constants.h"

namespace wavco {

SolarPosition ComputeSolarPosition(const PredictionSettings& settings) {
  const Extended h = Ext(settings.hourUtc);
  const Extended m = Ext(settings.minuteUtc);
  const Extended year = Ext(settings.year);

  const Stored dn = Store(h / 24 + Ext(settings.dayOfYear) + m / 1440);
  const Stored y4 = Store(year - 4 * std::floor(year / 4));
  Stored c = Store(Ext(y4) * 365);
  if (y4 != 0) {
    c = Store(1 + Ext(c));
  }
  c = Store(Ext(dn) + Ext(c));
  const Stored annual = Store(Ext(TwoPi) * Ext(c) / 365.25);

  // The double-angle terms come from the single-angle ones, as the series was built.
  const Stored s1 = Store(std::sin(Ext(annual)));
  const Stored c1 = Store(std::cos(Ext(annual)));
  const Stored k = Store(Ext(c1) * 2);
  const Stored c2 = Store(Ext(c1) * Ext(k) - 1);
  const Stored s2 = Store(Ext(s1) * Ext(k));

  const Stored delta = Store((0.3798 - Ext(c1) * 23.0009) - Ext(c2) * 0.3802);
  SolarPosition sun;
  sun.declination = Store(Ext(DegToRad) * ((Ext(s1) * 3.5354 + Ext(delta)) + Ext(s2) * 0.0302));

  Stored e = Store(Ext(c1) * 0.5965 - Ext(c2) * 2.9502);
  e = Store((Ext(e) - Ext(s1) * 7.3435) - Ext(s2) * 9.4847);

  Stored g = Store(15 * ((h - 12) + (m + Ext(e)) / 60));
  if (0 > g) {
    g = Store(360 + Ext(g));
  }
  if (360 < g) {
    g = Store(Ext(g) - 360);
  }
  sun.sunLongitude = Store(Ext(DegToRad) * Ext(g));
  return sun;
}

}  // namespace wavco
