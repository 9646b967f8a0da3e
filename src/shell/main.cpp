// wavcopre: the interactive HF propagation prediction program.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "config/Configuration.h"
#include "console/Console.h"
#include "platform/CommandLine.h"
#include "platform/CupsPrinter.h"
#include "platform/FatalError.h"
#include "platform/NcursesTerminal.h"
#include "platform/SystemClock.h"
#include "shell/MainMenu.h"
#include "shell/Program.h"
#include "shell/StartUp.h"

namespace {

std::string HelpText() {
  return "Usage: wavcopre [--help | --version]\n"
         "\n"
         "Predicts HF radio propagation on a full-screen terminal of at least 80 x 24:\n"
         "the maximum and lowest usable frequencies of a path hour by hour (the diurnal\n"
         "chart), and which of up to 12 paths are open at a chosen time (the path\n"
         "openings chart). Charts can be copied to the default CUPS printer.\n"
         "\n"
         "It reads and writes its files in the current directory:\n"
         "  WAVCOPRE.CFG                 the station, written by wavcoset\n"
         "  NATFL200.DAT, STSFL200.DAT,  nations, states and cities to pick places from\n"
         "  CTYFL200.DAT\n"
         "  SUNSPOT.DAT                  monthly sunspot numbers\n"
         "  PGMFL1.DAT .. PGMFL5.DAT     programmed path files (menu key R writes one)\n"
         "\n"
         "To set up a directory, copy the data files and the sample configuration from\n"
         "  " +
         wavco::SampleFolder() +
         "\n"
         "then run wavcoset there to enter your own station.\n"
         "\n"
         "Keys: the letters shown on each screen; Enter ends a typed answer; Ctrl-C ends\n"
         "the program at once, Ctrl-Z suspends it. More in 'man wavcopre'.\n";
}

// A directory without a configuration is most often one not set up yet; say how.
void ReportSetUp() {
  std::error_code error;
  if (std::filesystem::exists(wavco::ConfigurationFileName, error) || error) return;
  const std::string report =
      "wavcopre: to set up this directory, " + wavco::SetUpAdvice("here") + "\n";
  std::fputs(report.c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace wavco;
  if (const std::optional<int> status = HandleCommandLine(argc, argv, "wavcopre", HelpText())) {
    return *status;
  }
  try {
    // The configuration is read before the terminal is taken over, so a missing file is
    // reported on a terminal that shows nothing of the program.
    std::optional<Configuration> configuration;
    try {
      configuration = ReadConfiguration();
    } catch (const FatalError& error) {
      std::fprintf(stderr, "wavcopre: %s\n", error.what());
      ReportSetUp();
      return 1;
    }
    NcursesTerminal terminal;
    CupsPrinter printer;
    SystemClock clock;
    Console console(terminal, printer);
    Program program(console, clock);
    StartUp(program, *configuration);
    ShowMainMenu(program);
    return 0;
  } catch (const FatalError& error) {
    // The terminal has been restored by unwinding before the report is printed.
    std::fprintf(stderr, "wavcopre: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Anything else (no memory left, a library's failure) ends the program the same way, never
    // with the terminal left raw.
    std::fprintf(stderr, "wavcopre: %s\n", error.what());
    return 1;
  }
}
