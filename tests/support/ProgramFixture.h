#pragma once

#include "config/Configuration.h"
#include "console/Console.h"
#include "shell/MainMenu.h"
#include "shell/Program.h"
#include "shell/StartUp.h"
#include "support/FixedClock.h"
#include "support/RecordingPrinter.h"
#include "support/ScreenRows.h"
#include "support/ScriptedTerminal.h"
#include "support/WorkingDirectory.h"

namespace wavco {

// The sunspot table of the program tests: June 1988 has 120, July 85, August 97, February 1992
// 40; other months fall to the end record.
inline constexpr const char* TestSunspotTable =
    "8806 120\r\n8807  85\r\n8808  97\r\n9202  40\r\nZZZZ   0\r\n";

// wavcopre on scripted devices in a fresh temporary directory holding the shipped data files
// (with the test sunspot table), on 27 July 1988 unless a test sets the clock before starting.
struct ProgramFixture {
  ProgramFixture() {
    directory.CopyShippedData();
    directory.Write("SUNSPOT.DAT", TestSunspotTable);
  }

  // Start-up with the configuration given, as main does once it has read the file.
  void Start(const Configuration& configuration) { StartUp(program, configuration); }
  // Runs the main menu on the keys already scripted until it quits.
  void RunMenu() { ShowMainMenu(program); }

  WorkingDirectory directory;
  ScriptedTerminal terminal;
  RecordingPrinter printer;
  FixedClock clock{"07-27-1988"};
  Console console{terminal, printer};
  Program program{console, clock};
};

}  // namespace wavco
