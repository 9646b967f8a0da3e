#include "model/SolarActivity.h"

#include <cmath>

namespace wavco {

Stored FluxFromSunspotNumber(Stored sunspotNumber) {
  const Extended s = Ext(sunspotNumber) * 0.00178 + 0.728;
  return Store(std::nearbyint((s * s - 0.53) / 0.00356 + 63.75));
}

Stored SunspotNumberFromFlux(Stored flux) {
  const Extended radicand = 0.53 - (63.75 - Ext(flux)) * 0.00356;
  // The relation's least flux; no flux the commands accept comes near it.
  const Extended root = std::sqrt(radicand > 0 ? radicand : 0);
  return Store(std::nearbyint((root - 0.728) / 0.00178));
}

}  // namespace wavco
