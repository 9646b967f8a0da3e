#pragma once

#include "model/Numbers.h"
#include "model/PredictionSettings.h"

namespace wavco {

// The sun's position at one moment.
struct SolarPosition {
  Stored declination = 0;   // rad, north positive, about -0.406 to +0.406
  Stored sunLongitude = 0;  // west longitude of the subsolar point (the sun's Greenwich hour
                            // angle), rad, 0 to TwoPi inclusive
};

// The solar declination and subsolar longitude for the moment of the settings, from a short
// Fourier series in the annual angle for the declination and for the equation of time.
// Reads dayOfYear (1 = 1 January; the time of day is added as a fraction), hourUtc (0-23),
// minuteUtc (0-59) and year (two or four digits: only year modulo 4 matters, and 88 and 1988
// give identical results). A year after a leap year puts the same date 0.75 day further on in
// the annual angle. For hours 0-23 and minutes 0-59 the hour angle needs one fold into
// 0-360 degrees; exactly 360 stays 360 (sunLongitude = TwoPi). Any input gives a result.
SolarPosition ComputeSolarPosition(const PredictionSettings& settings);

}  // namespace wavco
