#pragma once

#include "model/Numbers.h"
#include "model/PredictionSettings.h"

namespace wavco {

// The parts of the polar blend of one control point that do not depend on the time of day:
// they follow from the point, its geomagnetic latitude and the sunspot number. The extended
// values are intermediate results of later steps, kept unrounded so that the blend from a basis
// is bit-identical to the blend computed in one go.
struct PolarBlendBasis {
  Stored geomagLat = 0;       // Phi, rad
  Stored cosGeomagLat = 0;    // cos Phi
  Stored polarWeight = 0;     // wp, 0 to 1: the high-latitude estimate's share
  Stored ordinaryWeight = 1;  // wn = 1 - wp
  Stored magneticAngle = 0;   // nu, rad, -pi/2 to pi/2
  // Factors of the southern formula only (left 0 where Phi is not below 0):
  Stored halfSine = 0;          // sin(nu / 2)
  Stored sineOfAngle = 0;       // sin nu
  Stored ch4 = 0;               // cos(nu / 2 - pi / 20)^4
  Extended halfSineEighth = 0;  // sin(nu / 2)^8
  Extended signedRoot = 0;      // sin nu / sqrt|sin nu|, 0 where sin nu is 0
  Extended halfSineDecay = 0;   // exp(-4 sin^2(nu / 2))
};

// The basis of the blend at a control point. latRad, lonRad: the point, rad, west positive,
// lon 0 to TwoPi; geomagLatRad: its geomagnetic latitude, rad, never +-pi/2; sunspotNumber: 0 or
// more. The magnetic-longitude angle comes from a guarded arc cosine, so any point gives a basis.
PolarBlendBasis PreparePolarBlend(Stored latRad, Stored lonRad, Stored geomagLatRad,
                                  Stored sunspotNumber);

// The MUF of a control point at high geomagnetic latitude: a blend of the ordinary control-point
// MUF with a separate high-latitude estimate of the F-layer critical frequency (one formula for
// the northern geomagnetic hemisphere, a longer one for the southern), weighted towards the
// high-latitude estimate as the point nears the geomagnetic pole.
// mufMhz: the control-point MUF after the high-latitude correction, before the hop-length
// factor, MHz; localTimeHours: local mean time at the point, 0 to 24; latRad, lonRad: the point,
// rad, west positive, lon 0 to TwoPi; geomagLatRad: geomagnetic latitude, rad, |value| at least
// 0.95993 (55 degrees) when the MUF computation calls it, never +-pi/2. Reads month (1-12), day
// (1-31), hourUtc, minuteUtc and sunspotNumber (0 or more) from the settings.
// Result: MHz, 0 or more, before the hop-length factor. Near 55 degrees the polar weight is
// about 0.0005 and the result practically mufMhz (at weight 0 it is mufMhz x 1.00015). Edges:
// in the southern formula the signed square root sin(nu) / sqrt|sin(nu)| of a zero sine is 0;
// where the southern high-latitude term is so negative that the quantity under the final square
// root is negative, that quantity counts as 0 and the result is 0.
Stored PolarMufBlend(Stored mufMhz, Stored localTimeHours, Stored latRad, Stored lonRad,
                     Stored geomagLatRad, const PredictionSettings& settings);

// The same blend from a basis prepared for the point and the settings' sunspot number; reads
// month, day, hourUtc and minuteUtc from the settings. Bit-identical to the call above.
Stored PolarMufBlend(const PolarBlendBasis& basis, Stored mufMhz, Stored localTimeHours,
                     const PredictionSettings& settings);

}  // namespace wavco
