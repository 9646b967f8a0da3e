// wavcopre: the interactive HF propagation prediction program.

#include <cstdio>

#include "config/Configuration.h"
#include "console/Console.h"
#include "platform/CupsPrinter.h"
#include "platform/FatalError.h"
#include "platform/NcursesTerminal.h"
#include "platform/SystemClock.h"
#include "shell/MainMenu.h"
#include "shell/Program.h"
#include "shell/StartUp.h"

int main() {
  using namespace wavco;
  try {
    // The configuration is read before the terminal is taken over, so a missing file is
    // reported on a terminal that shows nothing of the program.
    const Configuration configuration = ReadConfiguration();
    NcursesTerminal terminal;
    CupsPrinter printer;
    SystemClock clock;
    Console console(terminal, printer);
    Program program(console, clock);
    StartUp(program, configuration);
    ShowMainMenu(program);
    return 0;
  } catch (const FatalError& error) {
    // The terminal has been restored by unwinding before the report is printed.
    std::fprintf(stderr, "wavcopre: %s\n", error.what());
    return 1;
  }
}
