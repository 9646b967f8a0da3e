#include "shell/MainMenu.h"

#include <array>

#include "console/Banner.h"
#include "shell/PathCommands.h"
#include "shell/SettingsCommands.h"

namespace wavco {
namespace {

using Command = MenuOutcome (*)(Program&);

// One entry per command letter, in the order of MainMenuKeys.
constexpr std::array<Command, MainMenuKeys.size() / 2> Commands = {
    ChangeFrequency,            // C
    ChangeDate,                 // D
    ChangeFlux,                 // F
    ToggleHardcopy,             // H
    DiurnalChartMenuCommand,    // M
    PathOpeningsMenuCommand,    // O
    PathSelectionsMenuCommand,  // P
    QuitProgram,                // Q
    ChangeSunspotNumber,        // S
    ChangeTime,                 // T
    RetainMenuCommand,          // R
    ViewMenuCommand,            // V
};

void LabelledRow(Console& console, std::string_view label) {
  console.Tab(5);
  console.PrintText(label);
}

void ReturnToMainMenu(Program& program) {
  program.settings.monthText = MonthAbbreviation(program.settings.month);
  program.paths.selectionReturn = SelectionReturn::ToMainMenu;
  program.paths.currentPath.receiver = program.paths.currentSelection;
}

}  // namespace

void DrawMainMenu(const Program& program) {
  Console& console = program.console;
  const PredictionSettings& settings = program.settings;
  const PathState& paths = program.paths;

  console.ClearScreen();
  DrawBanner(console);
  FramedRow(console, "*");

  LabelledRow(console, "*  <C>hannel Selection        FREQ:  ");
  console.PrintUsing("##.###", settings.frequencyMhz);
  console.PrintText(" MHZ");
  EndFramedRow(console);

  LabelledRow(console, "*  <D>ate of Prediction       DATE:  ");
  console.PrintNumber(settings.day);
  console.PrintText(" ");
  console.PrintText(settings.monthText);
  console.PrintText(" ");
  console.PrintNumber(settings.year);
  EndFramedRow(console);

  LabelledRow(console, "*  <F>lux (10.7CM SOLAR)      FLUX:  ");
  console.PrintNumber(settings.solarFlux);
  EndFramedRow(console);

  LabelledRow(console, "*  <H>ardcopy Toggle          PRINTER: ");
  console.PrintText(settings.hardcopy ? "ON" : "OFF");
  EndFramedRow(console);

  LabelledRow(console, "*  <P>ath Selections          for ");
  console.PrintText(settings.callSign);
  EndFramedRow(console);

  LabelledRow(console, "*  <S>unspot Number (SSN)     SSN:  ");
  console.PrintNumber(settings.sunspotNumber);
  EndFramedRow(console);

  LabelledRow(console, "*  <T>ime of Day (UTC)        TIME:  ");
  console.PrintText(settings.hourText);
  console.PrintText(settings.minuteText);
  EndFramedRow(console);

  LabelledRow(console, "*  <M>UF/LUF Diurnal Chart    NOW: ");
  console.PrintText(paths.currentPath.receiver.name);
  EndFramedRow(console);

  FramedRow(console, "*  <O>pen Paths Chart");
  FramedRow(console, "*  <Q>uit Program");
  FramedRow(console, "*  <R>etain Path Selections in Program File");
  FramedRow(console, "*  <V>iew Path Selections");
  FramedRow(console, "*");
  FrameRule(console);
  console.NewLine();
  console.Tab(10);
  console.PrintText("SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V> ");
}

void ShowMainMenu(Program& program) {
  for (;;) {
    ReturnToMainMenu(program);
    DrawMainMenu(program);
    const std::string key = program.console.WaitKey();
    if (key.size() != 1) continue;  // extended keys are two characters
    const auto position = MainMenuKeys.find(key[0]);
    if (position == std::string_view::npos) continue;
    if (Commands[position / 2](program) == MenuOutcome::Quit) return;
  }
}

}  // namespace wavco
