#include "shell/SettingsCommands.h"

#include <cmath>
#include <string>

#include "console/NumberEntry.h"
#include "locations/DataFiles.h"
#include "model/Calendar.h"
#include "model/Frequency.h"
#include "model/Numbers.h"
#include "model/SettingRanges.h"
#include "model/SolarActivity.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {
namespace {

// Every dialogue starts on row 11 of a cleared screen.
void OpenDialogue(Console& console) {
  console.ClearScreen();
  for (int row = 0; row < 10; ++row) console.NewLine();
}

bool Within(float value, float lowest, float highest) {
  return !(value < lowest) && !(value > highest);
}

// The screening of a typed text: the value of the number at its start lies in the range.
bool PassesScreening(std::string_view text, float lowest, float highest) {
  return Within(NumberValue(text), lowest, highest);
}

// The prompt and ranges of a dialogue that asks for one number.
struct NumberQuestion {
  std::string_view prompt;
  float screenLowest, screenHighest;  // outside: the dialogue starts again
  float checkLowest, checkHighest;    // outside: the range message, and the value is kept
};

// The dialogue of C, F and S: the current value on row 11, the question two rows below, and
// the checked value handed to store.
template <typename ShowCurrent, typename StoreValue>
MenuOutcome NumberDialogue(Console& console, const NumberQuestion& question,
                           ShowCurrent showCurrent, StoreValue store) {
  for (;;) {
    OpenDialogue(console);
    showCurrent(console);
    console.NewLine();
    console.NewLine();
    const std::string entry = console.InputField(question.prompt, true);
    if (entry.empty()) return MenuOutcome::ShowMenu;
    if (!PassesScreening(entry, question.screenLowest, question.screenHighest)) continue;
    if (const auto value =
            CheckNumber(console, entry, question.checkLowest, question.checkHighest)) {
      store(*value);
    }
    console.NewLine();
    return MenuOutcome::ShowMenu;
  }
}

}  // namespace

float DateEntryYear(std::string_view entry) {
  const std::string lastTwo = Right(entry, 2);
  if (lastTwo.size() == 2 && IsDigit(lastTwo[0]) && IsDigit(lastTwo[1])) {
    const float twoDigits = NumberValue(lastTwo);
    return FullYearOfTwoDigits(twoDigits);
  }
  return NumberValue("19" + lastTwo);
}

MenuOutcome ChangeFrequency(Program& program) {
  PredictionSettings& settings = program.settings;
  return NumberDialogue(
      program.console,
      {"ENTER NEW FREQUENCY IN MHZ <4.030> <RETURN>=KEEP OLD FREQUENCY ", 1,
       FrequencyRangeMhz.highest, FrequencyRangeMhz.lowest, FrequencyRangeMhz.highest},
      [&](Console& console) {
        console.PrintText("CURRENT FREQUENCY IS: ");
        console.PrintUsing("##.###", settings.frequencyMhz);
      },
      [&](float mhz) { settings.frequencyMhz = CutToWholeKhz(mhz); });
}

MenuOutcome ChangeDate(Program& program) {
  Console& console = program.console;
  PredictionSettings& settings = program.settings;
  for (;;) {
    OpenDialogue(console);
    console.PrintText("CURRENT DATE IS: ");
    console.PrintNumber(settings.month);
    console.PrintText("/");
    console.PrintNumber(settings.day);
    console.PrintText("/");
    console.PrintNumber(settings.year);
    console.NewLine();
    console.NewLine();
    const std::string entry =
        console.InputField("NEW DATE: <07/27/88> <RETURN>=KEEP OLD DATE ", true);
    if (entry.empty()) return MenuOutcome::ShowMenu;

    const std::string monthText = Left(entry, 2);
    if (!PassesScreening(monthText, 1, 12)) continue;
    if (const auto month = CheckNumber(console, monthText, 1, 12)) settings.month = *month;

    // The day is checked against the new month in the calendar of the year in force; a
    // failure restarts the dialogue with the new month kept.
    const std::string dayText = Mid(entry, 4, 2);
    const float daysInMonth = DaysInMonth(program.calendar, settings.month);
    if (!PassesScreening(dayText, 1, daysInMonth)) continue;
    if (const auto day = CheckNumber(console, dayText, 1, daysInMonth)) {
      settings.day = *day;
      settings.year = DateEntryYear(entry);
      program.calendar = BuildCalendarTables(settings.year);
    }
    settings.dayOfYear = DayOfYear(program.calendar, settings.month, settings.day);
    LookupSunspotNumber(settings, program.tables.sunspots);
    console.NewLine();
    return MenuOutcome::ShowMenu;
  }
}

MenuOutcome ChangeFlux(Program& program) {
  PredictionSettings& settings = program.settings;
  return NumberDialogue(
      program.console,
      {"ENTER NEW SOLAR FLUX NUMBER <64-362> <RETURN>=KEEP OLD NUMBER : ", SolarFluxRange.lowest,
       SolarFluxRange.highest, SolarFluxRange.lowest, SolarFluxRange.highest},
      [&](Console& console) {
        console.PrintText("10.7CM SOLAR RADIO FLUX IS CURRENTLY: ");
        console.PrintNumber(settings.solarFlux);
      },
      [&](float flux) {
        settings.solarFlux = flux;
        settings.sunspotNumber = SunspotNumberFromFlux(settings.solarFlux);
      });
}

MenuOutcome ChangeSunspotNumber(Program& program) {
  PredictionSettings& settings = program.settings;
  return NumberDialogue(
      program.console,
      {"ENTER NEW SUNSPOT NUMBER <0-300> <RETURN>=KEEP OLD NUMBER ", SunspotNumberRange.lowest,
       SunspotNumberRange.highest, SunspotNumberRange.lowest, SunspotNumberRange.highest},
      [&](Console& console) {
        console.PrintText("   CURRENT SUNSPOT NUMBER (SSN) IS: ");
        console.PrintNumber(settings.sunspotNumber);
      },
      [&](float sunspotNumber) {
        settings.sunspotNumber = sunspotNumber;
        settings.solarFlux = FluxFromSunspotNumber(settings.sunspotNumber);
      });
}

MenuOutcome ChangeTime(Program& program) {
  Console& console = program.console;
  PredictionSettings& settings = program.settings;
  for (;;) {
    OpenDialogue(console);
    console.Tab(10);
    console.PrintText("TIME IS SET TO: " + settings.hourText + settings.minuteText + "UTC");
    console.NewLine();
    console.NewLine();
    console.Tab(10);
    console.PrintText("ENTER NEW TIME <0100>    <RETURN>=KEEP OLD TIME ");
    const std::string entry = Left(console.InputField("", true), 4);
    if (entry.empty()) return MenuOutcome::ShowMenu;

    // The texts are stored as typed, before any check: they are what the menu and the charts
    // show, while the whole hour and minute are what the model uses.
    settings.hourText = Left(entry, 2);
    if (!PassesScreening(settings.hourText, 0, 23)) continue;
    settings.minuteText = Right(entry, 2);
    if (!PassesScreening(settings.minuteText, 0, 59)) continue;
    if (const auto hour = CheckNumber(console, settings.hourText, 0, 23)) {
      settings.hourUtc = std::floor(*hour);
    }
    if (const auto minute = CheckNumber(console, settings.minuteText, 0, 59)) {
      settings.minuteUtc = std::floor(*minute);
    }
    console.NewLine();
    return MenuOutcome::ShowMenu;
  }
}

MenuOutcome ToggleHardcopy(Program& program) {
  program.settings.hardcopy = !program.settings.hardcopy;
  return MenuOutcome::ShowMenu;
}

MenuOutcome QuitProgram(Program& program) {
  program.console.ClearScreen();
  return MenuOutcome::Quit;
}

}  // namespace wavco
