#pragma once

#include "model/Numbers.h"

namespace wavco {

// The obliquity factor of the daytime absorption for a solar zenith angle: the secant of the
// angle where that is close enough, otherwise a 2-, 4- or 8-node Gauss-Laguerre sum of the
// Chapman grazing-incidence integral for a radius-to-scale-height ratio of 921.
// zenithRad: rad, 0 to 1.8 (the absorption index never passes more).
// Result: dimensionless, at least 1: 1 at 0, 1.1395 at 0.5, about 1.342 at 0.73 where the secant
// ends, then a jump to about 5.33 at 0.74 (part of the model), 7.25 at 1.0, 39.4 at 1.5, 76.7 at
// 1.57, 8420 at 1.7 and 9.6e9 at 1.8. The 2-node rule serves up to about 1.4886 rad, the 4-node
// rule up to about 1.5533 and the 8-node rule above.
Stored ObliquityFactor(Stored zenithRad);

// The same from the angle's cosine as this function stores it, Store(cos(zenithRad)), and its
// sine unrounded, for a caller that has worked them out already: bit for bit the same factor.
Stored ObliquityFactor(Stored zenithRad, Stored cosZenith, Extended sinZenith);

}  // namespace wavco
