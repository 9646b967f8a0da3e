#pragma once

#include "model/MufPlan.h"
#include "model/Numbers.h"
#include "model/PathGeometry.h"
#include "model/PredictionSettings.h"

namespace wavco {

// The maximum usable frequency of a path at one moment. The path is split into n hops of at
// most 0.62784 rad (4000 km), n = 1 + floor(pathAngle / 0.62784), at most 6; a control point at
// the middle of each hop gets a MUF from a model of the F-layer ionization (built up through
// the local ionospheric day, decaying with a 2-hour time constant through the night), corrected
// for solar activity, day length, trans-equatorial paths, latitude and hop length, with the
// polar blend for points at 55 degrees geomagnetic latitude or more; the lowest control point
// gives the path MUF. The model derives the sun's declination and local noon itself from the
// month and day.
// geometry: from ComputePathGeometry; only pathAngle, bearing, end 1 and the sign of end2Lat are
// read. settings: month (1-12), day (1-31), hourUtc (0-23), minuteUtc (0-59) and sunspotNumber
// (0 or more) are read; nothing else.
// Result: MHz, always within 2 to 50 inclusive. Edges: coincident ends put the one control point
// at end 1 with a hop factor of 1; a control point in polar night has no ionization. The
// control points lie symmetrically about the midpoint, so exchanging the ends changes the MUF
// only through the rounding of their positions (see ComputeLuf), except from a pole, where
// the points run down the meridian of end 1.
Stored ComputeMuf(const PathGeometry& geometry, const PredictionSettings& settings);
// The same with the terms of the settings' month and day worked out beforehand (MufDayTermsOf).
Stored ComputeMuf(const PathGeometry& geometry, const PredictionSettings& settings,
                  const MufDayTerms& day);

// The same MUF from a plan of the path (PlanMuf), reading hourUtc and minuteUtc from the
// settings: bit-identical to the call above. A plan built for another month, day or sunspot
// number than the settings hold is not used; the MUF is then computed afresh from the plan's
// path.
Stored ComputeMuf(const MufPlan& plan, const PredictionSettings& settings);

// The state of one control point at one moment, for inspection.
struct ControlPointMuf {
  Stored localTimeHours = 0;  // T, local mean time at the point, 0 to 24
  Stored ionization = 0;      // Q, normalised F-layer ionization, 0 to about 1
  Stored mufMhz = 0;          // the point's MUF, with the hop-length factor and polar blend
};

// One control point of a plan at the moment of the settings (hourUtc, minuteUtc); the plan must
// have been built for the settings' month, day and sunspot number.
ControlPointMuf ComputeControlPointMuf(const MufPlan& plan, const MufControlPoint& point,
                                       const PredictionSettings& settings);

}  // namespace wavco
