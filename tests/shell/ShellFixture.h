#pragma once

#include <string>

#include "config/Configuration.h"
#include "console/Console.h"
#include "shell/Program.h"
#include "shell/StartUp.h"
#include "support/FixedClock.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"

namespace wavco {

// A started program on scripted devices, on 27 July 1988 unless a test changes the clock.
struct ShellFixture {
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

  // Row 1-25 of the model without the blanks at its end.
  std::string Row(int row) const {
    std::string text = console.Screen().RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  ScriptedTerminal terminal;
  RecordingPrinter printer;
  FixedClock clock{"07-27-1988"};
  Console console{terminal, printer};
  Program program{console, clock};
};

}  // namespace wavco
