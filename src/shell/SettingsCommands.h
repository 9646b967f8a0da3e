#pragma once

#include "shell/Program.h"

namespace wavco {

// H: printer output of the charts on or off; back to the menu at once.
MenuOutcome ToggleHardcopy(Program& program);

// Q: clears the screen and ends the program.
MenuOutcome QuitProgram(Program& program);

}  // namespace wavco
