#pragma once

#include "model/Numbers.h"

namespace wavco {

// The model's angle constants. Each is the 32-bit value of its expression evaluated in extended
// precision, so that every layer (model, charts, coordinate texts) reads the same numbers; they
// are constant-initialised and usable before anything else runs.

// The model's pi is 3.14159, not the full-precision value: path angles, bearings and the
// printed azimuths depend on it.
inline constexpr Stored ModelPi = Store(3.14159);
inline constexpr Stored TwoPi = Store(2 * Ext(ModelPi));
inline constexpr Stored HalfPi = Store(Ext(ModelPi) / 2);
inline constexpr Stored DegToRad = Store(Ext(ModelPi) / 180);
inline constexpr Stored RadToDeg = Store(180 / Ext(ModelPi));
// ln 10 in extended precision, stored; std::log is not constexpr, and the test checks that this
// is the value std::log(10.0L) stores.
inline constexpr Stored Ln10 = Store(2.302585092994045684017991454684364208L);
// Replaces arguments of the arc cosine that rounding has pushed beyond -1 or 1. Its 32-bit value
// is 0.99999899, which makes the smallest guarded angle 0.0014272 rad.
inline constexpr Stored AcsClamp = Store(0.999999);

// Constants the model's steps use as written: double values, not stored floats, that enter the
// extended-precision evaluation unrounded.

// Path lengths as central angles (0.15696 rad per 1000 km): where a path stops being short
// (2000 km), where it gets its near and far points and the hop length (4000 km), and the
// distance of those points from the ends (1000 km).
inline constexpr double PathAngle1000Km = 0.15696;
inline constexpr double PathAngle2000Km = 0.31392;
inline constexpr double PathAngle4000Km = 0.62784;
static_assert(PathAngle2000Km == 2 * PathAngle1000Km && PathAngle4000Km == 4 * PathAngle1000Km);

// The geomagnetic dipole pole: colatitude arc cos 0.9792 (its sine 0.2028) and west longitude
// 1.2043 rad.
inline constexpr double DipolePoleCosColat = 0.9792;
inline constexpr double DipolePoleSinColat = 0.2028;
inline constexpr double DipolePoleLon = 1.2043;

// The model's arc cosine: -atan(x / sqrt(1 - x^2)) + 1.5708, evaluated in extended precision
// in that order and returned as a stored float. The constant is 1.5708, not HalfPi, so the
// result lies strictly between 0 and 3.1416 for -1 < x < 1: ACS(0) = 1.5708,
// ACS(AcsClamp) = 0.0014272, ACS(-AcsClamp) = 3.1401728.
// x: the cosine, -1 to 1. Exactly +1 or -1 gives the limit value 1.5708 - pi/2 (3.67e-6) or
// 1.5708 + pi/2 (3.1415963), as IEEE division and arc tangent would, without dividing by zero.
// An argument beyond -1 or 1 is first replaced by -AcsClamp or AcsClamp, as every caller does
// anyway, so no finite argument yields a NaN.
Stored ACS(Stored x);

// The guarded arc cosine of the model: q is replaced by -AcsClamp if q < -1 and by AcsClamp if
// q > 1 (strict comparisons; exactly +-1 is kept), the replacement is stored back into q for the
// steps that use q later, and the result is ACS(q) in radians, 0 to 3.1416.
Stored GuardedAcs(Stored& q);

}  // namespace wavco
