#pragma once

#include "locations/PathState.h"
#include "model/PredictionSettings.h"

namespace wavco {

class Console;

// Which paths from home to the entries of the selection list are open at the set frequency and
// moment, with the azimuth and distance of each open one; on the printer as one 66-line page
// when printer output is on. The current path is saved and restored when a selection was made;
// otherwise its transmitter is left at home.
void ShowPathOpeningsChart(Console& console, const PredictionSettings& settings, PathState& paths);

}  // namespace wavco
