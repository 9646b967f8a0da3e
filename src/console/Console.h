#pragma once

#include <string>
#include <string_view>

#include "console/ScreenModel.h"
#include "platform/PrinterDevice.h"
#include "platform/Terminal.h"

namespace wavco {

// The text console both programs talk through: an 80x25 colour screen written strictly top to
// bottom, a keyboard read one key or one line at a time, and an 80-column line printer. The
// screen lives in a ScreenModel; the terminal only shows it (each time a key is awaited) and
// delivers keys, so every screen can be tested as plain text.
class Console {
 public:
  Console(Terminal& terminal, PrinterDevice& printer);

  // Screen.
  void ClearScreen();
  // Foreground 0-31 (16-31 blink), background 0-15 (8-15 show as 0-7); other values throw
  // FatalError (see AreValidColours).
  void SetColours(float foreground, float background);
  void PrintText(std::string_view text);
  void PrintNumber(float value);                           // plain form and one blank
  void PrintUsing(std::string_view picture, float value);  // UsingText
  void Tab(int column);
  void NextZone();
  void NewLine();
  // Shows the screen on the terminal now rather than at the next key wait: for a message
  // that announces slow work and must be seen before it.
  void ShowProgress();

  // Keyboard. Keys are texts as Terminal::ReadKey gives them; nothing is echoed.
  std::string PollKey();  // at once; empty when no key is waiting
  std::string WaitKey();  // the next key, however long it takes
  std::string InputField(std::string_view prompt, bool questionMark);
  float InputNumber(std::string_view prompt, bool questionMark);
  std::string InputLine(std::string_view prompt);

  // Printer: the same character forms as the screen twins, lines ended by CR LF.
  void PrinterText(std::string_view text);
  void PrinterNumber(float value);
  void PrinterUsing(std::string_view picture, float value);
  void PrinterTab(int column);
  void PrinterNewLine();
  // Completes the current print job (a chart calls it once at its end).
  void EndPrinterJob();
  // Lines ended in the current print job, so a chart can fill its page to the last line even
  // when a long text took more lines than its layout counts.
  int PrinterLinesInJob() const { return printerLines_; }

  const ScreenModel& Screen() const { return screen_; }

 private:
  // Shows the screen on the terminal, then reads a key from it.
  std::string ReadShownKey(bool wait);
  // Line entry with echo and editing, up to Enter; the cursor then goes to the next row.
  std::string ReadEditedLine();
  // One character to the printer at the head, ending the line when it reaches 80 characters.
  void PrinterPut(char character);

  Terminal& terminal_;
  PrinterDevice& printer_;
  ScreenModel screen_;
  int printHead_ = 0;  // characters already printed on the current printer line, 0-79
  int printerLines_ = 0;
};

// True when SetColours takes the pair: both round (halves to even) to a number in their range.
bool AreValidColours(float foreground, float background);

}  // namespace wavco
