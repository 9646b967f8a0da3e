#pragma once

#include "locations/DataFiles.h"
#include "locations/PathState.h"
#include "model/PredictionSettings.h"

namespace wavco {

class Console;

// The main menu's P: a visit of the path options screen in list mode. Returns where the flow
// ends: ToMainMenu, or ToDiurnalChart when the visit switched to diurnal-chart mode; the caller
// then shows the diurnal chart of paths.currentPath.
SelectionReturn PathSelectionsCommand(Console& console, PathState& paths,
                                      const PredictionSettings& settings, const DataTables& tables);

// The main menu's M: the current selection, the Y/N question and, on a new selection, a visit
// in diurnal-chart mode. Returns where the flow ends, as above.
SelectionReturn DiurnalChartCommand(Console& console, PathState& paths,
                                    const PredictionSettings& settings, const DataTables& tables);

}  // namespace wavco
