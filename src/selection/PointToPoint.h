#pragma once

#include <optional>

#include "locations/PathState.h"

namespace wavco {

class Console;

// The point-to-point prompts of the path options screen (keys P and M), which switch the visit
// to diurnal-chart mode. The full entry (receiverOnly false) asks for both ends, named
// "Point-to-Point"; the receiver-only entry keeps the transmitter at home and names the
// receiver "Receiver Location". The receiver also becomes the current location selection.
// A rejected entry asks again; an empty line abandons the entry and gives no value (the values
// stored so far stay). Otherwise the selection is finished and its end is given.
std::optional<SelectionReturn> EnterPointToPoint(Console& console, PathState& paths,
                                                 bool receiverOnly);

}  // namespace wavco
