#pragma once

#include "locations/DataFiles.h"
#include "locations/PathState.h"

namespace wavco {

class Console;

// The main menu's R: saves the selection list in one of the five programmed path files and
// reloads that table. A file that cannot be written throws FatalError; the old file is kept.
void RetainSelections(Console& console, const PathState& paths, DataTables& tables);

// The main menu's V: lists the names of the selection list.
void ViewSelections(Console& console, const PathState& paths);

}  // namespace wavco
