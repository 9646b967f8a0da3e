// wavcoset: the installer that writes the configuration file of wavcopre.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "config/Configuration.h"
#include "console/Console.h"
#include "installer/Installer.h"
#include "installer/NoPrinter.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "platform/NcursesTerminal.h"

namespace {

std::string HelpText() {
  return "Usage: wavcoset [--help | --version]\n"
         "\n"
         "Sets up the station for wavcopre: asks for the monitor type (colour or\n"
         "monochrome), the operator's call sign, the home location and the default\n"
         "location of the charts, and writes WAVCOPRE.CFG in the current directory.\n"
         "The file is replaced only after the last answer, in one step; Q at the first\n"
         "screen or Ctrl-C at any question leaves it as it was. Without a WAVCOPRE.CFG\n"
         "the installer makes the first one.\n"
         "\n"
         "Answers: the call sign and place names as text; latitudes and longitudes as a\n"
         "number and its hemisphere letter (29N, 33.5S, 98W, 151.2E).\n"
         "\n"
         "wavcopre also needs the .DAT data files in the same directory; they and a\n"
         "sample configuration are in\n"
         "  " +
         wavco::SampleFolder() +
         "\n"
         "\n"
         "More in 'man wavcoset' and 'man wavcopre'.\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace wavco;
  if (const std::optional<int> status = HandleCommandLine(argc, argv, "wavcoset", HelpText())) {
    return *status;
  }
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
  } catch (const std::exception& error) {
    // Anything else (no memory left, a library's failure) ends the program the same way, never
    // with the terminal left raw.
    std::fprintf(stderr, "wavcoset: %s\n", error.what());
    return 1;
  }
}
