// print_expected_pages: the pages wavcopre prints for a run of main-menu keys, rendered on the
// recording printer, so that the print test can compare what the spooler delivered byte for
// byte.
//
// Usage: print_expected_pages KEYS DIRECTORY
// Run in a directory holding the configuration and the data files. KEYS are pressed one byte
// at a time at the menu (Enter as a carriage return), then Q; each print job is written to
// DIRECTORY/page-1, page-2, ... Exits 1 with a report on standard error when anything fails.

#include <cstdio>
#include <fstream>
#include <string>

#include "config/Configuration.h"
#include "console/Console.h"
#include "platform/FatalError.h"
#include "platform/SystemClock.h"
#include "shell/MainMenu.h"
#include "shell/Program.h"
#include "shell/StartUp.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"

int main(int argc, char** argv) {
  using namespace wavco;
  if (argc != 3) {
    std::fprintf(stderr, "usage: print_expected_pages KEYS DIRECTORY\n");
    return 2;
  }
  try {
    const Configuration configuration = ReadConfiguration();
    ScriptedTerminal terminal;
    RecordingPrinter printer;
    // The program under test takes the date from the system clock; so does its double.
    SystemClock clock;
    Console console(terminal, printer);
    Program program(console, clock);
    StartUp(program, configuration);
    terminal.PushKeys(argv[1]);
    terminal.PushKey("Q");
    ShowMainMenu(program);
    if (!printer.OpenJob().empty()) {
      std::fprintf(stderr, "print_expected_pages: a print job was left open\n");
      return 1;
    }
    int number = 0;
    for (const std::string& job : printer.Jobs()) {
      const std::string path = std::string(argv[2]) + "/page-" + std::to_string(++number);
      std::ofstream out(path, std::ios::binary);
      out << job;
      if (!out.flush()) {
        std::fprintf(stderr, "print_expected_pages: cannot write %s\n", path.c_str());
        return 1;
      }
    }
    return 0;
  } catch (const FatalError& error) {
    std::fprintf(stderr, "print_expected_pages: %s\n", error.what());
  } catch (const ScriptExhausted& error) {
    std::fprintf(stderr, "print_expected_pages: the keys ran out: %s\n", error.what());
  }
  return 1;
}
