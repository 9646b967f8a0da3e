// wavcoset: the installer that writes the configuration file of wavcopre.

#include <cstdio>
#include <utility>

#include "config/Configuration.h"
#include "console/Console.h"
#include "installer/Installer.h"
#include "installer/NoPrinter.h"
#include "platform/FatalError.h"
#include "platform/NcursesTerminal.h"

int main() {
  using namespace wavco;
  try {
    // The configuration is read before the terminal is taken over, so a damaged file is
    // reported on a terminal that shows nothing of the program.
    Configuration configuration = ReadStartingConfiguration(ConfigurationFileName);
    NcursesTerminal terminal;
    NoPrinter printer;
    Console console(terminal, printer);
    RunInstaller(console, std::move(configuration), ConfigurationFileName);
    return 0;
  } catch (const FatalError& error) {
    // The terminal has been restored by unwinding before the report is printed.
    std::fprintf(stderr, "wavcoset: %s\n", error.what());
    return 1;
  }
}
