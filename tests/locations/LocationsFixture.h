#pragma once

#include <string>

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

// Row 1-25 of a shown screen without the blanks at its end.
inline std::string TrimmedRow(const ShownScreen& screen, int row) {
  std::string text = screen.RowText(row);
  return text.erase(text.find_last_not_of(' ') + 1);
}

}  // namespace wavco
