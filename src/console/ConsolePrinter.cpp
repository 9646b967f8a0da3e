#include "console/Console.h"
#include "console/LineRules.h"
#include "text/NumberText.h"

// The printer side of the console: the same character forms and line rules as the screen, on
// an 80-column print head; every line ends with CR LF.

namespace wavco {

namespace {

constexpr std::string_view LineEnd = "\r\n";

}  // namespace

void Console::PrinterPut(char character) {
  printer_.Send(std::string_view(&character, 1));
  // A bell sounds on the printer too, but moves no head.
  if (character == static_cast<char>(BellCode)) return;
  if (++printHead_ == LineColumns) PrinterNewLine();
}

void Console::PrinterText(std::string_view text) {
  if (StartsNewLine(printHead_ + 1, text)) PrinterNewLine();
  for (const char character : text) PrinterPut(character);
}

void Console::PrinterNumber(float value) { PrinterText(PlainNumberText(value) + " "); }

void Console::PrinterUsing(std::string_view picture, float value) {
  PrinterText(UsingText(picture, value));
}

void Console::PrinterTab(int column) {
  const int target = TabTarget(column);
  if (printHead_ + 1 > target) PrinterNewLine();
  while (printHead_ + 1 < target) PrinterPut(' ');
}

void Console::PrinterNewLine() {
  printer_.Send(LineEnd);
  printHead_ = 0;
  ++printerLines_;
}

void Console::EndPrinterJob() {
  // A last line left open would otherwise be lost or run into the next job.
  if (printHead_ > 0) PrinterNewLine();
  printer_.EndJob();
  printerLines_ = 0;
}

}  // namespace wavco
