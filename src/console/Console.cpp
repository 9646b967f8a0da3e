#include "console/Console.h"

#include <cmath>

#include "console/LineRules.h"
#include "platform/FatalError.h"
#include "text/NumberText.h"

namespace wavco {

namespace {

constexpr int ForegroundLimit = 31;
constexpr int BackgroundLimit = 15;
constexpr int BlinkBit = 0x80;

// A colour value as the whole number it names (rounded to nearest, halves to even), or -1
// when it is not a number in 0 to limit.
int ColourNumber(float value, int limit) {
  const long double rounded = std::nearbyint(static_cast<long double>(value));
  if (!(rounded >= 0.0L && rounded <= static_cast<long double>(limit))) return -1;
  return static_cast<int>(rounded);
}

// A number in a report: its plain form without the blank a positive number starts with, so
// that the report's own blank before it is the only one, whatever the sign.
std::string ReportedNumber(float value) {
  std::string text = PlainNumberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

bool AreValidColours(float foreground, float background) {
  return ColourNumber(foreground, ForegroundLimit) >= 0 &&
         ColourNumber(background, BackgroundLimit) >= 0;
}

Console::Console(Terminal& terminal, PrinterDevice& printer)
    : terminal_(terminal), printer_(printer) {}

void Console::ClearScreen() { screen_.Clear(); }

void Console::SetColours(float foreground, float background) {
  if (!AreValidColours(foreground, background)) {
    throw FatalError("Impossible colours: foreground " + ReportedNumber(foreground) +
                     ", background " + ReportedNumber(background) +
                     " (the foreground must be 0 to 31, the background 0 to 15)");
  }
  const int foregroundNumber = ColourNumber(foreground, ForegroundLimit);
  const int backgroundNumber = ColourNumber(background, BackgroundLimit);
  // 16-31 are 0-15 blinking; the background has three bits, so 8-15 show as 0-7.
  int attribute = (backgroundNumber % 8) * 16 + foregroundNumber % 16;
  if (foregroundNumber >= 16) attribute |= BlinkBit;
  screen_.SetAttribute(static_cast<unsigned char>(attribute));
}

void Console::PrintText(std::string_view text) {
  if (StartsNewLine(screen_.CursorColumn(), text)) screen_.NewLine();
  for (const char character : text) {
    if (character == static_cast<char>(BellCode)) {
      terminal_.Bell();
    } else {
      screen_.Put(static_cast<unsigned char>(character));
    }
  }
}

void Console::PrintNumber(float value) { PrintText(PlainNumberText(value) + " "); }

void Console::PrintUsing(std::string_view picture, float value) {
  PrintText(UsingText(picture, value));
}

void Console::Tab(int column) {
  const int target = TabTarget(column);
  if (screen_.CursorColumn() >= target) screen_.NewLine();
  while (screen_.CursorColumn() < target) screen_.Put(' ');
}

void Console::NextZone() {
  const int start = NextZoneStart(screen_.CursorColumn());
  if (start == 0) {
    screen_.NewLine();
    return;
  }
  while (screen_.CursorColumn() < start) screen_.Put(' ');
}

void Console::NewLine() { screen_.NewLine(); }

void Console::ShowProgress() {
  terminal_.ShowProgress(screen_.Cells(), screen_.CursorRow(), screen_.CursorColumn());
}

std::string Console::ReadShownKey(bool wait) {
  terminal_.Show(screen_.Cells(), screen_.CursorRow(), screen_.CursorColumn());
  return terminal_.ReadKey(wait);
}

std::string Console::PollKey() { return ReadShownKey(false); }

std::string Console::WaitKey() {
  // A terminal may wake without a key (a signal, a resize); keep waiting for a real one.
  std::string key;
  while (key.empty()) key = ReadShownKey(true);
  return key;
}

}  // namespace wavco
