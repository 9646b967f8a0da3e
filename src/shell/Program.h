#pragma once

#include "console/Console.h"
#include "locations/DataFiles.h"
#include "locations/PathState.h"
#include "model/Calendar.h"
#include "model/PredictionSettings.h"
#include "platform/Clock.h"

namespace wavco {

// Everything the prediction program holds while it runs. Commands take the program; the
// operations below the shell take only the parts they need.
struct Program {
  Program(Console& consoleDevice, Clock& clockDevice)
      : console(consoleDevice), clock(clockDevice) {}

  Console& console;
  Clock& clock;
  PredictionSettings settings;
  CalendarTables calendar{};
  PathState paths;
  DataTables tables;
};

// What the main menu does after a command.
enum class MenuOutcome { ShowMenu, Quit };

}  // namespace wavco
