#include "charts/DiurnalRow.h"

#include <gtest/gtest.h>

#include <string>

#include "ChartsFixture.h"

namespace wavco::test {
namespace {

struct RowCase {
  float lufMhz;
  float mufMhz;
  float hour;
  std::string screen;   // the screen row, without the blanks at its end
  std::string printed;  // the printed row, the same
};

std::string Stars(std::size_t count) { return std::string(count, '*'); }

// Columns: LUF 1-4, MUF 5-9 (printed 5-10), the hour from 11 (printed 12), "|" at 16 (0 MHz),
// f MHz at 16 + 2f.
const RowCase RowCases[] = {
    // 3 to 15 MHz: 25 stars in columns 22 to 46; the hour's digit in column 12.
    {3.2f, 14.6f, 5, " 3.2 14.6  5   |     " + Stars(25), " 3.2  14.6  5  |     " + Stars(25)},
    // Both round to 7: a single "+" at column 30.
    {6.6f, 7.4f, 0, " 6.6  7.4  0   |             +", " 6.6   7.4  0  |             +"},
    // Halves go to the even neighbour: 5.5 and 6.5 both round to 6, a "+" at column 28 ...
    {5.5f, 6.5f, 1, " 5.5  6.5  1   |           +", " 5.5   6.5  1  |           +"},
    // ... while 4.5 and 7.5 give 4 and 8: columns 24 to 32.
    {4.5f, 7.5f, 2, " 4.5  7.5  2   |       " + Stars(9), " 4.5   7.5  2  |       " + Stars(9)},
    // A MUF below the LUF, with a two-digit hour: the message from column 34.
    {9.0f, 8.9f, 23, " 9.0  8.9  23  |                 <<< NO BANDS OPEN >>>",
     " 9.0   8.9  23 |                 <<< NO BANDS OPEN >>>"},
    // A MUF above 30: drawn to column 76; the printed row shows the 30 it was drawn to.
    {12.2f, 35.0f, 13, "12.2 35.0  13  |                       " + Stars(37),
     "12.2  30.0  13 |                       " + Stars(37)},
    // Equal LUF and MUF are a band, not a closed path.
    {10.0f, 10.0f, 8, "10.0 10.0  8   |                   +",
     "10.0  10.0  8  |                   +"},
};

TEST(DrawChartRow, ScreenAndPrintedRows) {
  for (const RowCase& c : RowCases) {
    ScriptedConsole device;
    DrawChartRow(device.console, true, c.lufMhz, c.mufMhz, c.hour);
    device.console.EndPrinterJob();
    SCOPED_TRACE(testing::Message() << "LUF " << c.lufMhz << ", MUF " << c.mufMhz);
    EXPECT_EQ(TrimmedRow(device.console.Screen(), 1), c.screen);
    // The row is ended: the cursor waits at the start of the next row.
    EXPECT_EQ(device.console.Screen().CursorRow(), 2);
    EXPECT_EQ(device.console.Screen().CursorColumn(), 1);
    ASSERT_EQ(device.printer.Jobs().size(), 1u);
    const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Trimmed(lines[0]), c.printed);
  }
}

TEST(DrawChartRow, BarOfAMufAboveThirtyEndsAtTheTopOfTheScale) {
  ScriptedConsole device;
  DrawChartRow(device.console, false, 29.4f, 49.9f, 12);
  const std::string row = device.console.Screen().RowText(1);
  EXPECT_EQ(row.substr(0, 9), "29.4 49.9");
  // 29 rounds to column 74; the bar ends at 76, 30 MHz.
  EXPECT_EQ(row.find('*'), 73u);
  EXPECT_EQ(row.find_last_of('*'), 75u);
}

TEST(DrawChartRow, NothingGoesToThePrinterWithPrinterOutputOff) {
  ScriptedConsole device;
  DrawChartRow(device.console, false, 3.2f, 14.6f, 5);
  device.console.EndPrinterJob();
  EXPECT_TRUE(device.printer.Jobs().empty());
}

}  // namespace
}  // namespace wavco::test
