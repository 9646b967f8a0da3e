#pragma once

#include "console/Console.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"

namespace wavco {

// A console on a scripted terminal and a recording printer.
struct ScriptedConsole {
  ScriptedTerminal terminal;
  RecordingPrinter printer;
  Console console{terminal, printer};
};

}  // namespace wavco
