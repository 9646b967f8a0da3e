#include "shell/StartUp.h"

#include "locations/DataFiles.h"
#include "locations/PathSelections.h"
#include "model/Calendar.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

void StartUp(Program& program, const Configuration& configuration) {
  Console& console = program.console;
  PredictionSettings& settings = program.settings;

  // Every run starts from the defaults the settings declare.
  settings = PredictionSettings{};
  settings.callSign = configuration.callSign;
  settings.home = {configuration.homeName, configuration.homeLatitude, configuration.homeLongitude};
  const Location defaultLocation{configuration.defaultName, configuration.defaultLatitude,
                                 configuration.defaultLongitude};

  console.SetColours(configuration.foreground, configuration.background);
  console.ClearScreen();
  console.NewLine();
  console.PrintText("    >>>   LOADING DATA FILES   <<<");
  console.NewLine();
  console.NewLine();
  console.ShowProgress();

  LoadDataFiles(program.tables);

  const std::string date = program.clock.DateText();
  settings.month = NumberValue(Left(date, 2));
  settings.day = NumberValue(Mid(date, 4, 2));
  settings.year = NumberValue(Right(date, 2));

  LookupSunspotNumber(settings, program.tables.sunspots);

  InitPathSelections(program.paths, settings.home, defaultLocation);
  program.calendar = BuildCalendarTables(settings.year);
  settings.dayOfYear = DayOfYear(program.calendar, settings.month, settings.day);
}

}  // namespace wavco
