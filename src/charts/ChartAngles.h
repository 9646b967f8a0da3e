#pragma once

// The angle conversions of the charts live below them, where wavco computes the same paths.
#include "model/LocationAngles.h"
