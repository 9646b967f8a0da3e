#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedTerminal.h"

namespace wavco {

// A console on a scripted terminal and a recording printer.
class ConsoleTest : public testing::Test {
 protected:
  // The row without the blanks at its end.
  std::string Row(int row) const {
    std::string text = console.Screen().RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  int CursorRow() const { return console.Screen().CursorRow(); }
  int CursorColumn() const { return console.Screen().CursorColumn(); }

  ScriptedTerminal terminal;
  RecordingPrinter printer;
  Console console{terminal, printer};
};

}  // namespace wavco
