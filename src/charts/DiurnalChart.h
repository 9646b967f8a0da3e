#pragma once

#include "locations/PathState.h"
#include "model/PredictionSettings.h"

namespace wavco {

class Console;

// The LUF and MUF of the current path for each hour 0-23 with a bar of the usable band, in two
// screen pages, and on the printer as one 66-line page when printer output is on, at the
// settings' minute (PredictPathDay).
void ShowDiurnalChart(Console& console, const PredictionSettings& settings,
                      const CurrentPath& path);

}  // namespace wavco
