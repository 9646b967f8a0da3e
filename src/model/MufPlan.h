#pragma once

#include <vector>

#include "model/Numbers.h"
#include "model/PathGeometry.h"
#include "model/PolarBlend.h"
#include "model/PredictionSettings.h"

namespace wavco {

// One control point of the MUF: everything that follows from the path, the month and day and
// the sunspot number, but not from the time of day. The extended values are unrounded
// intermediate results of the hourly steps, kept as they would be computed there.
struct MufControlPoint {
  Stored lat = 0;           // phi, rad, north positive
  Stored lon = 0;           // lambda, rad, west positive, 0 to TwoPi
  Stored geomagLat = 0;     // Phi, rad
  bool polar = false;       // |Phi| is at least 0.95993 (55 degrees): the polar blend applies
  Stored fieldTermMhz = 0;  // F, MHz; 0 unless polar
  Stored noonUtc = 0;       // N, UTC hour of local solar noon, 0 to 24
  bool polarNight = false;  // the sun stays below the twilight altitude all day: no ionization
  // The ionospheric day; all 0 in polar night.
  Stored dayLengthHours = 0;      // L, hours, about 0.011 to 23.989
  Stored sunriseUtc = 0;          // r, hours, 0 to 24
  Stored sunsetUtc = 0;           // s, hours, 0 to 24
  Stored noonCosZenith = 0;       // z, |cos| of the noon zenith angle
  Stored tauHours = 0;            // tau, daytime time constant, at least 0.1
  Stored phaseTau = 0;            // p = tau * ModelPi / L
  Stored leftAtSunrise = 0;       // Q', what the night leaves at the next sunrise
  Extended phaseDenominator = 1;  // p * p + 1
  Extended nightScale = 0;        // (1 + exp(limited -L / tau)) * p * z
  // Hour-independent factors of the control-point MUF.
  Extended localTimeOffsetHours = 0;  // RadToDeg * lambda / 15
  Extended dayLengthFactor = 1;       // 1 - exp((L - 24) / 3) * 0.1
  Extended latitudeFactor = 1;        // 1 - 0.1 i (i = 0, 1, 2 from the latitude's side of 45)
  PolarBlendBasis blend;              // only for polar points
};

// The MUF of one path for one date and sunspot number, up to the time of day. A chart builds it
// once and calls ComputeMuf(plan, settings) for each hour; the result is bit-identical to
// ComputeMuf(geometry, settings) for the same settings.
struct MufPlan {
  PathGeometry geometry;
  Stored month = 0;  // the settings the plan was built for
  Stored day = 0;
  Stored sunspotNumber = 0;
  Stored hops = 1;                // n = 1 + floor(pathAngle / 0.62784), at most 6
  Stored hopFactor = 1;           // H, 1 to 3.5, the same for every control point
  Extended hemisphereFactor = 1;  // 1, 1.1 or 1.2: both ends, one, or neither in one hemisphere
  std::vector<MufControlPoint> points;  // at the fractions 1/2n, 3/2n, ... of the path
};

// The terms of the MUF that follow from the month and day alone, the same for every control
// point of every path of a day: worked out once, they give the plans bit for bit what the plans
// would work out themselves.
struct MufDayTerms {
  Stored month = 0;
  Stored day = 0;
  Stored e = 0;       // 0.409 cos a, the negated solar declination (see MufPlan.cpp)
  Extended sinE = 0;  // its sine and cosine, unrounded
  Extended cosE = 1;
  Extended noonShift = 0;  // the equation of time's part of the noon, hours, unrounded
};
MufDayTerms MufDayTermsOf(const PredictionSettings& settings);

// An exponent of the ionization formulas held within -37 to 37, as the model limits them so
// that exp() neither overflows nor loses every digit.
Stored LimitExponent(Stored x);

// The plan of the MUF of a path. geometry: from ComputePathGeometry; reads month (1-12), day
// (1-31) and sunspotNumber (0 or more) from the settings. Any input gives a plan; a path angle
// that is not a number gives no control points.
MufPlan PlanMuf(const PathGeometry& geometry, const PredictionSettings& settings);
// The same from the day's terms, which must be those of the settings' month and day.
MufPlan PlanMuf(const PathGeometry& geometry, const PredictionSettings& settings,
                const MufDayTerms& day);

}  // namespace wavco
