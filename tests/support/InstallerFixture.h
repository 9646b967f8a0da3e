#pragma once

#include "console/Console.h"
#include "installer/NoPrinter.h"
#include "support/ScreenRows.h"
#include "support/ScriptedTerminal.h"
#include "support/TextLines.h"
#include "support/WorkingDirectory.h"

namespace wavco {

// An installer on a scripted terminal in a fresh temporary directory. Its printer stops the
// test if the installer ever prints.
struct InstallerFixture {
  WorkingDirectory directory;
  ScriptedTerminal terminal;
  NoPrinter printer;
  Console console{terminal, printer};
};

}  // namespace wavco
