// Maximum usable frequency of a path: the hourly part of the model at each control point of a
// plan, and the lowest control point.
//
// Glossary (times in hours UTC unless noted):
//   t          UTC time of the moment;  u  the same, moved past sunrise or sunset into the
//              current day or night
//   T          local mean time at the point (0 to 24)
//   r, s, L    ionospheric sunrise, sunset and day length of the point
//   tau, p, z  daytime time constant, the same in the day's phase, |cos| of the noon zenith
//   theta      phase of the day, 0 at sunrise and ModelPi at sunset (rad)
//   Q, Q'      normalised ionization now, and what the night leaves at the next sunrise
//   f          control-point MUF (MHz)
//   R          sunspot number

#include "model/Muf.h"

#include <cmath>

#include "model/Constants.h"

namespace wavco {

namespace {

Stored Ionization(const MufControlPoint& point, Stored t) {
  if (point.polarNight) {
    return 0;
  }
  const Stored r = point.sunriseUtc;
  const Stored s = point.sunsetUtc;
  // With r > s the night runs from s to r, otherwise the day from r to s; exactly at r or s
  // the first case counts the moment as day, the second as night.
  const bool night = r > s ? (Ext(r) - Ext(t)) * (Ext(t) - Ext(s)) > 0
                           : (Ext(s) - Ext(t)) * (Ext(t) - Ext(r)) <= 0;
  Stored u = t;
  if (!night) {
    if (t < r) {
      u = Store(24 + Ext(u));
    }
    const Stored theta = Store((Ext(u) - Ext(r)) * Ext(ModelPi) / Ext(point.dayLengthHours));
    const Stored x = LimitExponent(Store((Ext(r) - Ext(u)) / Ext(point.tauHours)));
    Stored q = Store(
        ((std::exp(Ext(x)) - std::cos(Ext(theta))) * Ext(point.phaseTau) + std::sin(Ext(theta))) *
        Ext(point.noonCosZenith) / point.phaseDenominator);
    // The daytime ionization never falls below what the night left.
    if (point.leftAtSunrise > q) {
      q = point.leftAtSunrise;
    }
    return q;
  }
  if (t < s) {
    u = Store(24 + Ext(u));
  }
  // Decay from sunset with a time constant of 2 hours.
  const Stored x = LimitExponent(Store((Ext(s) - Ext(u)) / 2));
  return Store(point.nightScale * std::exp(Ext(x)) / point.phaseDenominator);
}

bool PlanFits(const MufPlan& plan, const PredictionSettings& settings) {
  return plan.month == settings.month && plan.day == settings.day &&
         plan.sunspotNumber == settings.sunspotNumber;
}

Stored LowestMuf(const MufPlan& plan, const PredictionSettings& settings) {
  Stored best = 100;
  for (const MufControlPoint& point : plan.points) {
    const Stored f = ComputeControlPointMuf(plan, point, settings).mufMhz;
    if (f <= best) {
      best = f;
    }
  }
  if (2 > best) {
    best = 2;
  }
  if (50 < best) {
    best = 50;
  }
  return best;
}

}  // namespace

ControlPointMuf ComputeControlPointMuf(const MufPlan& plan, const MufControlPoint& point,
                                       const PredictionSettings& settings) {
  ControlPointMuf result;
  const Stored t = Store(Ext(settings.minuteUtc) / 60 + Ext(settings.hourUtc));
  Stored localTime = Store(Ext(t) - point.localTimeOffsetHours);
  if (0 > localTime) {
    localTime = Store(24 + Ext(localTime));
  } else if (24 <= localTime) {
    localTime = Store(Ext(localTime) - 24);
  }
  result.localTimeHours = localTime;
  result.ionization = Ionization(point, t);

  const Extended r = Ext(settings.sunspotNumber);
  Stored f =
      Store((Ext(point.fieldTermMhz) + std::sqrt(std::sqrt(Ext(result.ionization)) * 58 + 6)) *
            (r / 250 + 1));
  f = Store(point.dayLengthFactor * Ext(f));
  f = Store(plan.hemisphereFactor * Ext(f));
  f = Store(point.latitudeFactor * Ext(f));
  if (point.polar) {
    f = PolarMufBlend(point.blend, f, localTime, settings);
  }
  result.mufMhz = Store(Ext(plan.hopFactor) * Ext(f));
  return result;
}

Stored ComputeMuf(const MufPlan& plan, const PredictionSettings& settings) {
  if (!PlanFits(plan, settings)) {
    return LowestMuf(PlanMuf(plan.geometry, settings), settings);
  }
  return LowestMuf(plan, settings);
}

Stored ComputeMuf(const PathGeometry& geometry, const PredictionSettings& settings) {
  return LowestMuf(PlanMuf(geometry, settings), settings);
}

Stored ComputeMuf(const PathGeometry& geometry, const PredictionSettings& settings,
                  const MufDayTerms& day) {
  return LowestMuf(PlanMuf(geometry, settings, day), settings);
}

}  // namespace wavco
