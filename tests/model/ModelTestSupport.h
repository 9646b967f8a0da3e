#pragma once

#include "model/Constants.h"
#include "model/Numbers.h"

namespace wavco::test {

// Degrees to the model's radians as the charts convert a Location: the product stored as a
// float.
inline Stored Rad(Stored degrees) { return Store(Ext(degrees) * Ext(DegToRad)); }
inline double Deg(Stored radians) { return static_cast<double>(Ext(radians) * Ext(RadToDeg)); }

}  // namespace wavco::test
