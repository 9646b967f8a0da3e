#pragma once

#include "shell/Program.h"

namespace wavco {

// The main menu's commands on paths. The selection flows of M and P return where they end;
// when that is the diurnal chart, it is shown here, and every command then returns to the menu.

// M: the diurnal chart of the current selection, or of a new one.
MenuOutcome DiurnalChartMenuCommand(Program& program);
// P: a new selection list, or a path typed point to point.
MenuOutcome PathSelectionsMenuCommand(Program& program);
// O: the path openings chart of the selection list.
MenuOutcome PathOpeningsMenuCommand(Program& program);
// R: the selection list saved in a programmed path file.
MenuOutcome RetainMenuCommand(Program& program);
// V: the selection list shown.
MenuOutcome ViewMenuCommand(Program& program);

}  // namespace wavco
