#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Places.h"
#include "config/Configuration.h"
#include "locations/DataFiles.h"
#include "model/PredictionSettings.h"

namespace wavco {

// The moment a command runs, for the defaults of --date and --time.
struct UtcMoment {
  CalendarDate date;
  ClockTime time;
};
UtcMoment UtcNow();

// Where the solar activity of a prediction came from.
enum class SunspotSource {
  Table,       // the sunspot table's number for the month
  PastTable,   // the month lies past the table's end: 100, as the classic program takes it
  NotReached,  // the table holds neither the month nor its end: 0, the program's first value
  Ssn,         // --ssn
  Flux,        // --flux
};

// Everything a command computes from: the files, the checked options and the settings the
// classic program would hold for the same date, moment and solar activity.
struct Prediction {
  Configuration configuration;
  DataTables tables;
  PlaceBook places;
  Place home;
  OutputFormat format = OutputFormat::Text;
  CalendarDate date;
  ClockTime time;
  SunspotSource sunspotSource = SunspotSource::Table;
  PredictionSettings settings;
};

// "table", "past-table", "not-in-table", "ssn", "flux": the JSON and text name of a source.
const char* SunspotSourceName(SunspotSource source);

// The warning for a month the sunspot table has no number for: it names the month and the
// number used, and says how to set the activity or refresh the table. One line with its end.
std::string SunspotTableWarning(const CalendarDate& date, float sunspotNumber);

// Reads WAVCOPRE.CFG and the data files from the folder that --data (`given`, "" when not
// given) and FindDataFolder choose, through the classic program's readers (FatalError naming
// the file), and sets the tables and home.
void LoadFiles(Prediction& prediction, const std::string& given);

// Checks the options (UsageError), reads WAVCOPRE.CFG and the data files from --data through
// the classic program's readers (FatalError naming the file), and sets the prediction up as
// the classic program's settings would stand after entering the same date, time, frequency and
// sunspot number or flux: the full year, its calendar's day of the year, the sunspot number of
// the table looked up as the program looks it up. A month the table does not hold gets a
// warning on `warnings` that names it and says how to set the activity.
Prediction LoadPrediction(const CommonOptions& options, const UtcMoment& now,
                          std::ostream& warnings);

// The transmitter end: --from when given, otherwise home.
Place FromPlace(const CommonOptions& options, const Prediction& prediction);

// The two ends of a path command's [FROM] TO: one argument is TO (from --from or home), two
// are FROM and TO. Anything else, or FROM given twice, throws UsageError.
struct PathEnds {
  Place from;  // the transmitter
  Place to;    // the receiver
};
PathEnds ResolvePathEnds(const std::vector<std::string>& arguments, const CommonOptions& options,
                         const Prediction& prediction);

// A place of the command line (ResolvePlace with the prediction's tables and home).
Place ResolveArgument(const std::string& text, const Prediction& prediction);

// "2026-12-22", "06:05".
std::string DateText(const CalendarDate& date);
std::string TimeText(const ClockTime& time);

// One line of text: "2026-12-22 06:05 UTC  SSN 100 (table)  flux 145  14.100 MHz".
std::string SettingsLine(const Prediction& prediction);

}  // namespace wavco
