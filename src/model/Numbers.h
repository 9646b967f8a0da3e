#pragma once

#include <math.h>

namespace wavco {

// Every numeric quantity of the programs is stored as a 32-bit float, and each step of a
// computation is evaluated in extended precision (x87 80-bit on x86-64) from the stored values
// and from double constants written as given, then rounded to float when it is stored.
// Printed values depend on this, so the two types are named here once and used everywhere:
// convert stored operands with Ext() before the arithmetic and before any math function
// (std::sin(float) would pick the float overload and lose the extended evaluation).
using Stored = float;
using Extended = long double;

constexpr Extended Ext(Stored value) { return static_cast<Extended>(value); }
constexpr Stored Store(Extended value) { return static_cast<Stored>(value); }

// The sine and cosine of one angle worked out together: the C library reduces the angle once for
// both, the costly part of each, and gives each bit for bit as std::sin and std::cos do.
struct SineCosine {
  Extended sine = 0;
  Extended cosine = 1;
};
inline SineCosine SinCos(Extended angle) {
  SineCosine result;
  ::sincosl(angle, &result.sine, &result.cosine);
  return result;
}

}  // namespace wavco
