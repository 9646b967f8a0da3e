#pragma once

#include "model/Numbers.h"
#include "model/PathGeometry.h"
#include "model/SolarPosition.h"

namespace wavco {

// The daytime absorption index at one point: the noon absorption of the point's latitude (with
// a winter factor between 30 and 90 degrees in the local winter months), scaled through the day
// by the ratio of the obliquity factors of the present and the noon zenith angle.
// latRad: rad, north positive, -HalfPi to HalfPi; lonRad: rad, west positive, any range;
// sun: the solar position of the moment; month: 1 to 12 (12 and 1 are the northern winter
// months, 6 and 7 the southern; other values simply get no winter factor).
// Result: dimensionless, positive, at most about 577. Edges: a point where the sun stays below
// the horizon all day (noon zenith angle at least 1.57 rad) gives 1e-13; the noon absorption is
// at least 1e-11; with the present zenith angle above 1.8 rad (night) the result is the noon
// absorption divided by 100, whatever the hour.
Stored AbsorptionIndex(Stored latRad, Stored lonRad, const SolarPosition& sun, Stored month);

// The solar position with the sine and cosine of its declination, unrounded as the absorption
// index takes them: the same for every point of one moment, so worked out once. The functions
// taking them give bit for bit what those taking the solar position give.
struct SunTerms {
  SolarPosition sun;
  Extended sinDeclination = 0;
  Extended cosDeclination = 1;
};
SunTerms SunTermsOf(const SolarPosition& sun);
Stored AbsorptionIndex(Stored latRad, Stored lonRad, const SunTerms& sun, Stored month);

// The lowest usable frequency of a path at one moment, in MHz, from the absorption index at the
// midpoint and, on paths longer than 0.62784 rad (4000 km), also at the near and far points
// (1000 km from each end), scaled by the path's geometry: up to 0.31392 rad (2000 km) by the
// elevation of a single reflection, above by a factor growing with the path length.
// geometry: from ComputePathGeometry (pathAngle above 0, at most 3.1416 rad); sun: the solar
// position of the moment; month: 1 to 12.
// Result: MHz, 1 to 50 inclusive (the absorption of the model gives at most about 29.4). A
// midpoint in polar night on a short path gives 1. Exactly 0.31392 takes the short-path formula
// and exactly 0.62784 the medium one (no near and far points). Exchanging the ends changes the
// LUF only through the rounding of the points along the path, which are reached from end 1:
// usually in the sixth digit, more where a point sits at one of the jumps of the absorption
// (the end of the secant branch, the night limit) or on a path along a meridian, where the
// points from the two ends lie up to a few 1e-3 rad apart.
Stored ComputeLuf(const PathGeometry& geometry, const SolarPosition& sun, Stored month);
Stored ComputeLuf(const PathGeometry& geometry, const SunTerms& sun, Stored month);

}  // namespace wavco
