#include "model/LocationAngles.h"

#include <cmath>

#include "model/Constants.h"

namespace wavco {

SpherePoint RadiansOf(const Location& location) {
  return SpherePoint{Store(Ext(location.latitude) * Ext(DegToRad)),
                     Store(Ext(location.longitude) * Ext(DegToRad))};
}

float WholeDegrees(float bearingRad) {
  return Store(std::nearbyint(Ext(bearingRad) * Ext(RadToDeg)));
}

}  // namespace wavco
