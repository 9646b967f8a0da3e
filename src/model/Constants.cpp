#include "model/Constants.h"

#include <cmath>
#include <limits>

namespace wavco {

Stored ACS(Stored x) {
  if (x < -1) {
    x = -AcsClamp;
  } else if (x > 1) {
    x = AcsClamp;
  }
  const Extended root = std::sqrt(-(Ext(x) * Ext(x)) + 1);
  // At exactly +-1 the root is 0; the quotient's limit is an infinity of x's sign, whose arc
  // tangent is +-pi/2 in extended precision.
  const Extended quotient =
      root == 0 ? std::copysign(std::numeric_limits<Extended>::infinity(), Ext(x)) : Ext(x) / root;
  return Store(-std::atan(quotient) + 1.5708);
}

Stored GuardedAcs(Stored& q) {
  if (q < -1) {
    q = -AcsClamp;
  } else if (q > 1) {
    q = AcsClamp;
  }
  return ACS(q);
}

}  // namespace wavco
