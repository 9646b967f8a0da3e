#pragma once

#include <cmath>

#include "model/Numbers.h"

namespace wavco {

// An entered operating frequency as the programs keep it: cut, not rounded, to whole
// kilohertz of the stored value, so 14.07 (stored a little below) becomes 14.069.
inline Stored CutToWholeKhz(Stored mhz) { return Store(std::floor(1000 * Ext(mhz)) / 1000); }

}  // namespace wavco
