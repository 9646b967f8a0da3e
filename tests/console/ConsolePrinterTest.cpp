#include <gtest/gtest.h>

#include <string>

#include "ConsoleFixture.h"
#include "support/ExpectFatal.h"

namespace wavco {
namespace {

using PrinterTest = ConsoleTest;

TEST_F(PrinterTest, LinesEndWithCrLfAndJobsAreSplit) {
  console.PrinterText("HELLO");
  console.PrinterNumber(27.0f);
  console.PrinterUsing("##.#", 12.25f);
  console.PrinterNewLine();
  console.PrinterNumber(-3.5f);
  console.EndPrinterJob();  // the open line is ended with the job
  console.PrinterText("NEXT");
  console.PrinterNewLine();
  console.EndPrinterJob();
  console.EndPrinterJob();  // nothing printed: no empty job
  ASSERT_EQ(printer.Jobs().size(), 2u);
  EXPECT_EQ(printer.Jobs()[0], "HELLO 27 12.3\r\n-3.5 \r\n");
  EXPECT_EQ(printer.Jobs()[1], "NEXT\r\n");
  EXPECT_EQ(Row(1), "");  // nothing goes to the screen
}

TEST_F(PrinterTest, LineEndsAutomaticallyAt80Characters) {
  console.PrinterText(std::string(80, 'x'));
  console.PrinterText("A");
  console.PrinterNewLine();
  console.PrinterText(std::string(75, 'y'));
  console.PrinterText("0123456789");          // would run past column 80: a new line first
  console.PrinterText(std::string(90, 'z'));  // longer than a line: breaks at 80
  console.EndPrinterJob();
  const std::vector<std::string> lines = RecordingPrinter::Lines(printer.Jobs().at(0));
  const std::vector<std::string> expected = {std::string(80, 'x'), "A", std::string(75, 'y'),
                                             "0123456789" + std::string(70, 'z'),
                                             std::string(20, 'z')};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(printer.Jobs()[0].substr(0, 84), std::string(80, 'x') + "\r\nA\r");
}

TEST_F(PrinterTest, TabStartsANewLineOnlyPastTheTarget) {
  console.PrinterText(std::string(74, '.'));
  console.PrinterTab(75);  // the head is on column 75: nothing printed
  console.PrinterText("A");
  console.PrinterTab(75);  // past it: a new line, then blanks
  console.PrinterText("B");
  console.PrinterTab(0);   // column 1
  console.PrinterTab(90);  // column 10
  console.PrinterText("C");
  console.EndPrinterJob();
  const std::vector<std::string> expected = {std::string(74, '.') + "A", std::string(74, ' ') + "B",
                                             "         C"};
  EXPECT_EQ(RecordingPrinter::Lines(printer.Jobs().at(0)), expected);
}

TEST_F(PrinterTest, PrinterNotReadyIsFatal) {
  printer.FailWith("Printer out of paper");
  EXPECT_FATAL(console.PrinterText("X"), "Printer out of paper");
}

}  // namespace
}  // namespace wavco
