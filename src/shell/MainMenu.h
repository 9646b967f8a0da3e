#pragma once

#include "shell/Program.h"

namespace wavco {

// The one key text of the main menu: each command letter in upper and then lower case. The
// position of a key in it selects the command.
inline constexpr std::string_view MainMenuKeys = "CcDdFfHhMmOoPpQqSsTtRrVv";

// Draws the menu with the current settings. Also refreshes the month text and makes the
// current selection the receiver of the current path, as every return to the menu does.
void DrawMainMenu(Program& program);

// The main loop: draws the menu, waits for one key and runs its command, until the quit
// command ends it. Unlisted and extended keys draw the menu again.
void ShowMainMenu(Program& program);

}  // namespace wavco
