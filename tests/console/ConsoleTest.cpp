#include "console/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ConsoleFixture.h"
#include "support/ExpectFatal.h"

namespace wavco {
namespace {

// Puts the cursor at a column of row 1 on a cleared screen.
void CursorToColumn(Console& console, int column) {
  console.ClearScreen();
  if (column > 1) console.Tab(column);
}

TEST_F(ConsoleTest, PrintNumberAddsOneBlank) {
  console.PrintNumber(27.0f);
  console.PrintNumber(-3.5f);
  console.PrintUsing("##.#", 12.25f);
  EXPECT_EQ(console.Screen().RowText(1).substr(0, 13), " 27 -3.5 12.3");
  EXPECT_EQ(CursorColumn(), 14);
}

TEST_F(ConsoleTest, TextThatWouldRunPastColumn80StartsOnTheNextRow) {
  struct Case {
    int column;
    std::string text;
    int startRow;
    int startColumn;
  };
  const std::string ten = "0123456789";
  const Case cases[] = {
      {75, ten, 2, 1},
      {71, ten, 1, 71},                   // ends exactly in column 80
      {71, ten + "\a", 1, 71},            // the bell takes no column
      {1, std::string(80, 'x'), 1, 1},    // a whole row
      {75, std::string(81, 'x'), 1, 75},  // longer than a row: no new row first
  };
  for (const Case& test : cases) {
    CursorToColumn(console, test.column);
    console.PrintText(test.text);
    const std::string row = console.Screen().RowText(test.startRow);
    const char first = test.text[0];
    EXPECT_EQ(row[static_cast<std::size_t>(test.startColumn - 1)], first)
        << "text of " << test.text.size() << " from column " << test.column;
    if (test.startRow == 2) {
      EXPECT_EQ(Row(1), "");
    }
  }
}

TEST_F(ConsoleTest, WritingContinuesOnTheNextRowAfterColumn80) {
  console.PrintText(std::string(80, 'x'));
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
  CursorToColumn(console, 75);
  console.PrintText(std::string(81, 'y'));
  EXPECT_EQ(Row(1), std::string(74, ' ') + std::string(6, 'y'));
  EXPECT_EQ(Row(2), std::string(75, 'y'));
  EXPECT_EQ(CursorColumn(), 76);
}

TEST_F(ConsoleTest, NewLineOnTheLastRowScrolls) {
  for (int line = 1; line <= 26; ++line) {
    console.PrintText("L" + std::to_string(line));
    console.NewLine();
  }
  EXPECT_EQ(Row(1), "L3");
  EXPECT_EQ(Row(24), "L26");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleTest, BellSoundsAndTakesNoColumn) {
  console.PrintText("A\aB\a");
  EXPECT_EQ(terminal.Bells(), 2);
  EXPECT_EQ(Row(1), "AB");
  EXPECT_EQ(CursorColumn(), 3);
}

TEST_F(ConsoleTest, TabRules) {
  struct Case {
    int from;
    int column;
    int row;  // row of the cursor afterwards (the cursor starts on row 1)
    int to;
  };
  // clang-format off
  const Case cases[] = {
      {1, 10, 1, 10},   {5, 10, 1, 10},  {75, 75, 2, 75},  // on the target: a new row first
      {76, 75, 2, 75},  {1, 1, 2, 1},    {1, 81, 2, 1},    // 81 is column 1
      {1, 90, 1, 10},   {1, 256, 1, 16}, {3, 257, 2, 1},   // above 256 counts as 1
      {3, 0, 2, 1},     {3, -4, 2, 1},
  };
  // clang-format on
  for (const Case& test : cases) {
    CursorToColumn(console, test.from);
    console.Tab(test.column);
    EXPECT_EQ(CursorRow(), test.row) << "Tab(" << test.column << ") from " << test.from;
    EXPECT_EQ(CursorColumn(), test.to) << "Tab(" << test.column << ") from " << test.from;
  }
  CursorToColumn(console, 3);
  console.PrintText("AB");
  console.Tab(8);
  console.PrintText("C");
  EXPECT_EQ(Row(1), "  AB   C");
}

TEST_F(ConsoleTest, NextZoneRules) {
  struct Case {
    int from;
    int row;
    int to;
  };
  const Case cases[] = {
      {1, 1, 15},  {2, 1, 15}, {14, 1, 15}, {15, 1, 29}, {29, 1, 43}, {43, 1, 57},
      {56, 1, 57}, {57, 2, 1}, {70, 2, 1},  {71, 2, 1},  {80, 2, 1},
  };
  for (const Case& test : cases) {
    CursorToColumn(console, test.from);
    console.NextZone();
    EXPECT_EQ(CursorRow(), test.row) << "from " << test.from;
    EXPECT_EQ(CursorColumn(), test.to) << "from " << test.from;
  }
}

TEST_F(ConsoleTest, SetColoursMapsBlinkAndBackground) {
  struct Case {
    float foreground;
    float background;
    unsigned char attribute;
  };
  const Case cases[] = {
      {7, 0, 0x07},   {14, 1, 0x1E}, {15, 7, 0x7F}, {16, 0, 0x80}, {30, 1, 0x9E},
      {31, 15, 0xFF}, {7, 8, 0x07},  {14, 9, 0x1E}, {0, 0, 0x00},  {13.6f, 1, 0x1E},
  };
  for (const Case& test : cases) {
    EXPECT_TRUE(AreValidColours(test.foreground, test.background));
    console.SetColours(test.foreground, test.background);
    EXPECT_EQ(console.Screen().Attribute(), test.attribute)
        << test.foreground << " on " << test.background;
  }
  console.SetColours(14, 1);
  console.ClearScreen();
  console.PrintText("A");
  for (const Cell& cell : console.Screen().Cells()) EXPECT_EQ(cell.attribute, 0x1E);
  EXPECT_EQ(console.Screen().At(1, 1).character, 'A');
  EXPECT_EQ(console.Screen().At(1, 2).character, ' ');
}

TEST_F(ConsoleTest, ImpossibleColoursAreFatal) {
  const float cases[][2] = {{32, 0},    {-1, 0},  {0, 16},      {0, -1},
                            {31.6f, 0}, {NAN, 0}, {0, INFINITY}};
  for (const auto& colours : cases) {
    EXPECT_FALSE(AreValidColours(colours[0], colours[1])) << colours[0] << " on " << colours[1];
    EXPECT_THROW(console.SetColours(colours[0], colours[1]), FatalError)
        << colours[0] << " on " << colours[1];
  }
  // One blank before each number, whatever its sign.
  EXPECT_FATAL(console.SetColours(32, 1),
               "Impossible colours: foreground 32, background 1 (the foreground must be 0 to 31, "
               "the background 0 to 15)");
  EXPECT_FATAL(console.SetColours(-1, 0),
               "Impossible colours: foreground -1, background 0 (the foreground must be 0 to 31, "
               "the background 0 to 15)");
  EXPECT_FATAL(console.SetColours(7, -2.5f),
               "Impossible colours: foreground 7, background -2.5 (the foreground must be 0 to "
               "31, the background 0 to 15)");
  EXPECT_EQ(console.Screen().Attribute(), 0x07);  // unchanged
}

TEST_F(ConsoleTest, KeysAreReadAfterTheScreenIsShown) {
  console.PrintText("PRESS");
  terminal.PushExtended(77);
  terminal.PushKey("q");
  const std::string right = console.PollKey();
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[0], '\0');
  EXPECT_EQ(right[1], 77);
  EXPECT_EQ(console.WaitKey(), "q");
  EXPECT_EQ(console.PollKey(), "");
  ASSERT_EQ(terminal.Shown().size(), 3u);
  EXPECT_EQ(terminal.Shown()[0].RowText(1).substr(0, 5), "PRESS");
  EXPECT_EQ(terminal.Shown()[0].cursorColumn, 6);
  EXPECT_EQ(Row(1), "PRESS");  // nothing echoed
  EXPECT_THROW(console.WaitKey(), ScriptExhausted);
  // A loop polling for a key that never comes fails too, instead of spinning for ever.
  EXPECT_THROW(for (;;) console.PollKey(), ScriptExhausted);
}

}  // namespace
}  // namespace wavco
