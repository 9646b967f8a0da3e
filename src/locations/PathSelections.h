#pragma once

#include "locations/PathState.h"
#include "model/Location.h"

namespace wavco {

// The transmitter of the current path becomes a copy of the home location.
void ResetTransmitterToHome(PathState& paths, const Location& home);

// The path state at start-up: transmitter at home, receiver and current selection at the
// default location, a selection list of that one entry, programmed path file 1 as the table.
void InitPathSelections(PathState& paths, const Location& home, const Location& defaultLocation);

}  // namespace wavco
