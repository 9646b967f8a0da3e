#include "shell/SettingsCommands.h"

namespace wavco {

MenuOutcome ToggleHardcopy(Program& program) {
  program.settings.hardcopy = !program.settings.hardcopy;
  return MenuOutcome::ShowMenu;
}

MenuOutcome QuitProgram(Program& program) {
  program.console.ClearScreen();
  return MenuOutcome::Quit;
}

}  // namespace wavco
