#pragma once

#include "model/Numbers.h"

namespace wavco {

// The 10.7 cm solar radio flux equivalent to a sunspot number:
// 63.75 + ((0.728 + 0.00178 R)^2 - 0.53) / 0.00356, about 63.7455 + 0.728 R + 0.00089 R^2,
// rounded to the nearest whole number (halves to even).
// sunspotNumber: 0 to 300 from the commands and the sunspot table; any value is accepted.
// Result: flux units, a whole number; 0 gives 64, 100 gives 145, 300 gives 362.
Stored FluxFromSunspotNumber(Stored sunspotNumber);

// The sunspot number equivalent to a flux, the inverse relation
// (sqrt(0.53 - 0.00356 (63.75 - F)) - 0.728) / 0.00178, rounded to the nearest whole number
// (halves to even). The two conversions invert each other only up to the rounding: 64 gives 0,
// which gives back 64, but the sunspot number 1 gives 64 as well.
// flux: 64 to 362 from the flux command; any value is accepted.
// Result: a whole number; 64 gives 0, 100 gives 47, 362 gives 300. A flux below 64 gives a
// negative number. Below about -85.13 the relation has no value (the quantity under the root is
// negative); that quantity then counts as 0, which gives -409, the sunspot number at the
// relation's least flux, so the result stays continuous and never NaN.
Stored SunspotNumberFromFlux(Stored flux);

}  // namespace wavco
