#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/ScreenRows.h"
#include "support/ScriptedConsole.h"

namespace wavco {

// A console on a scripted terminal and a recording printer.
class ConsoleTest : public testing::Test, public ScriptedConsole {
 protected:
  // The row of the console's screen without the blanks at its end.
  std::string Row(int row) const { return TrimmedRow(console.Screen(), row); }
  int CursorRow() const { return console.Screen().CursorRow(); }
  int CursorColumn() const { return console.Screen().CursorColumn(); }
};

}  // namespace wavco
