#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "locations/DataFiles.h"
#include "model/PredictionSettings.h"
#include "questions/Options.h"
#include "questions/Places.h"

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

// The configuration and the data files of one directory, read whole through the classic
// program's readers, and what follows from them alone. Shared, never changed once read: a
// server answers many questions from one copy until the files change.
struct LoadedFiles {
  std::string directory;  // as given; "" is the current one
  Configuration configuration;
  DataTables tables;
  PlaceBook places;
  Location homeLocation;  // the configuration's home, as the model takes it
  Place home;
  Place destination;  // the configuration's default destination, the far end without TO
};

// Reads WAVCOPRE.CFG and the data files from the directory ("" the current one); a missing or
// damaged file throws FatalError naming it (a folder without a configuration with a hint how
// to set one up).
std::shared_ptr<const LoadedFiles> ReadFiles(const std::string& directory);

// Where a question's files come from, and the moment it is asked. The command line reads the
// files of --data for each run; the server gives the copy it holds, whatever the directory.
struct QuestionContext {
  std::function<std::shared_ptr<const LoadedFiles>(const std::string& directory)> files;
  // The sunspot table alone, for the questions that read nothing else.
  std::function<std::shared_ptr<const LocationTable>(const std::string& directory)> sunspots;
  UtcMoment now;
  std::ostream& warnings;     // warnings of the answer (a month the table lacks)
  bool showProgress = false;  // a long computation reports its progress on `warnings`
  // The folder of the sunspot table for --data (`given`); the folder itself by default.
  std::function<std::string(const std::string& given)> sunspotFolder =
      [](const std::string& given) { return given; };
};

// The context of one run of the command line: every file read from the directory asked for.
QuestionContext FilesOnDisk(const UtcMoment& now, std::ostream& warnings);

// Everything a command computes from: the files, the checked options and the settings the
// classic program would hold for the same date, moment and solar activity.
struct Prediction {
  std::shared_ptr<const LoadedFiles> files;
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

// The paths of WAVCOPRE.CFG and the data files in the folder that --data (`given`, "" when not
// given) and FindDataFolder choose: the files ReadFiles reads.
std::vector<std::string> InputFilePaths(const std::string& given);

// Checks the options (UsageError), takes the files of --data from the context (FatalError naming
// a missing or damaged file), and sets the prediction up as
// the classic program's settings would stand after entering the same date, time, frequency and
// sunspot number or flux: the full year, its calendar's day of the year, the sunspot number of
// the table looked up as the program looks it up. A month the table does not hold gets a
// warning on `warnings` that names it and says how to set the activity.
Prediction LoadPrediction(const CommonOptions& options, const QuestionContext& context);

// The same prediction a day later, at the same time: the next date's calendar and, unless
// --ssn or --flux gave the activity, the sunspot number of its month (a month the table lacks
// warned about on `warnings` where it is not the first day's month). None after the last day
// of LastYear.
std::optional<Prediction> PredictionOfNextDay(const Prediction& prediction, std::ostream& warnings);

// A place of the command line (ResolvePlace with the prediction's tables and home). A name
// taken from one table while another also names such a place adds the line that says so to
// `notes` (OtherTableNote), when given.
Place ResolveArgument(const std::string& text, const Prediction& prediction,
                      std::vector<std::string>* notes = nullptr);

// ResolveArgument, its usage error marked as the query parameter's (UsageError::AtParameter):
// "from", "to" or "place".
Place ResolveParameter(const std::string& text, const char* parameter, const Prediction& prediction,
                       std::vector<std::string>* notes = nullptr);

// The transmitter end: --from when given, otherwise home.
Place FromPlace(const CommonOptions& options, const Prediction& prediction,
                std::vector<std::string>* notes = nullptr);

// The two ends of a path command's [[FROM] TO]: none is the configuration's default destination
// (from --from or home), one is TO, two are FROM and TO. More, or FROM given twice, throws
// UsageError.
struct PathEnds {
  Place from;                      // the transmitter
  Place to;                        // the receiver
  std::vector<std::string> notes;  // which table a name was taken from, where another has it
};
PathEnds ResolvePathEnds(const std::vector<std::string>& arguments, const CommonOptions& options,
                         const Prediction& prediction);

// The notes of the places, each a line "wavco: note: ..." on `err`.
void WriteNotes(std::ostream& err, const std::vector<std::string>& notes);

// "2026-12-22", "06:05".
std::string DateText(const CalendarDate& date);
std::string TimeText(const ClockTime& time);

// One line of text: "2026-12-22 06:05 UTC  SSN 100 (table)  flux 145  14.100 MHz".
std::string SettingsLine(const Prediction& prediction);

}  // namespace wavco
