#pragma once

#include "model/Location.h"
#include "model/PathGeometry.h"

namespace wavco {

// A location's latitude and longitude converted from degrees to the model's radians with
// DegToRad, each stored (north and west stay positive).
SpherePoint RadiansOf(const Location& location);

// A bearing in radians (0 to TwoPi) as whole degrees, rounded halves to even: 0 to 360. A
// bearing just below TwoPi, as on a path due north along one meridian, gives 360.
float WholeDegrees(float bearingRad);

}  // namespace wavco
