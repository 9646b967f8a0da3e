#pragma once

#include "config/Configuration.h"
#include "shell/Program.h"

namespace wavco {

// Brings the program from launch to its main menu: colours and the loading screen, the date
// from the clock, the solar activity of the month, the path state, the calendar tables and the
// setting defaults.
void StartUp(Program& program, const Configuration& configuration);

}  // namespace wavco
