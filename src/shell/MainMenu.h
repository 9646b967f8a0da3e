#pragma once

#include "shell/Program.h"

namespace wavco {

// The one key text of the main menu: each command letter in upper and then lower case. The
// position of a key in it selects the command.
inline constexpr std::string_view MainMenuKeys = "CcDdFfHhMmOoPpQqSsTtRrVv";

// Draws the menu with the current settings.
void DrawMainMenu(const Program& program);

// The main loop: draws the menu, waits for one key and runs its command, until the quit
// command ends it. Unlisted and extended keys draw the menu again. Every return to the menu
// refreshes the month text, makes the current selection the receiver of the current path and
// sends the selection flows back to the menu.
void ShowMainMenu(Program& program);

}  // namespace wavco
