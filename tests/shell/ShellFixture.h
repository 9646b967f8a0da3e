#pragma once

#include <string>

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

// The sunspot table of the tests: July 1988 has 85; other months fall to the end record.
inline constexpr const char* TestSunspotTable = "8806 120\r\n8807  85\r\n9202  40\r\nZZZZ   0\r\n";

// A program on scripted devices in a temporary directory holding the shipped data files (with
// the test sunspot table), on 27 July 1988 unless a test changes the clock before Start().
struct ShellFixture {
  ShellFixture() {
    directory.CopyShippedData();
    directory.Write("SUNSPOT.DAT", TestSunspotTable);
  }

  static Configuration SampleConfiguration() {
    Configuration configuration;
    configuration.monitorType = 1;
    configuration.foreground = 14;
    configuration.background = 1;
    configuration.callSign = "MYCALL";
    configuration.homeName = "HOMETOWN, ST";
    configuration.homeLatitude = 29;
    configuration.homeLongitude = 98;
    configuration.defaultName = "LONDON";
    configuration.defaultLatitude = 51.5f;
    configuration.defaultLongitude = 0.1f;
    return configuration;
  }

  void Start(const Configuration& configuration = SampleConfiguration()) {
    StartUp(program, configuration);
  }

  // Runs the main menu on the scripted keys, then Q.
  void RunMenu(const std::string& keys = "") {
    terminal.PushKeys(keys);
    terminal.PushKey("Q");
    ShowMainMenu(program);
  }

  WorkingDirectory directory;
  ScriptedTerminal terminal;
  RecordingPrinter printer;
  FixedClock clock{"07-27-1988"};
  Console console{terminal, printer};
  Program program{console, clock};
};

}  // namespace wavco
