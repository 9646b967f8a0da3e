/*
 * Builds the prediction that a command works on, from the typed options, the data folder and the
 * current time. FilesOnDisk supplies the functions that find and read the folder; LoadPrediction
 * parses the options, calls them and fills the settings, and ends by setting the date. The place
 * functions come after that, because they look names up in the files the prediction holds.
 * PredictionOfNextDay moves a finished prediction on by one day, and the text functions put its
 * parts into words.
 */
#include "questions/Prediction.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "model/Calendar.h"
#include "model/SolarActivity.h"
#include "platform/FatalError.h"
#include "questions/DataFolder.h"
#include "questions/Output.h"
#include "questions/UsageError.h"
#include "text/Text.h"

namespace wavco {

namespace {

// The prediction's date and what follows from it: the calendar of its full year, as a
// four-digit date entry leaves it (its calendar, sunspot key and solar position are those of its
// last two digits at start-up), and the sunspot number of the table for its month unless --ssn
// or --flux gave one.
void SetDate(Prediction& prediction, const CalendarDate& date, std::ostream& warnings) {
  prediction.date = date;
  PredictionSettings& settings = prediction.settings;
  settings.year = static_cast<float>(date.year);
  settings.month = static_cast<float>(date.month);
  settings.day = static_cast<float>(date.day);
  settings.monthText = MonthAbbreviation(settings.month);
  const CalendarTables calendar = BuildCalendarTables(settings.year);
  // Needs the calendar of this year and the month and day set above, so it has to follow them.
  settings.dayOfYear = DayOfYear(calendar, settings.month, settings.day);
  // A typed number holds for whatever date is set, so the table is not consulted. The caller must
  // have set sunspotSource, and both solar numbers, before coming here.
  if (prediction.sunspotSource == SunspotSource::Ssn ||
      prediction.sunspotSource == SunspotSource::Flux) {
    return;
  }
  const LocationTable& sunspots = prediction.files->tables.sunspots;
  const SunspotMonth month = FindSunspotMonth(settings, sunspots);
  LookupSunspotNumber(settings, sunspots);
  // Set afresh on each call, since the copy made for the next day can still carry PastTable or
  // NotReached from the day before.
  prediction.sunspotSource = SunspotSource::Table;
  if (month != SunspotMonth::InTable) {
    prediction.sunspotSource =
        month == SunspotMonth::PastTable ? SunspotSource::PastTable : SunspotSource::NotReached;
    warnings << SunspotTableWarning(date, settings.sunspotNumber);
  }
}

}  // namespace

const char* SunspotSourceName(SunspotSource source) {
  switch (source) {
    case SunspotSource::Table:
      return "table";
    case SunspotSource::PastTable:
      return "past-table";
    case SunspotSource::NotReached:
      return "not-in-table";
    case SunspotSource::Ssn:
      return "ssn";
    case SunspotSource::Flux:
      return "flux";
  }
  // Reached only by a value that matches none of the cases; it gives an empty text instead of
  // running off the end of the function.
  return "";
}

std::string SunspotTableWarning(const CalendarDate& date, float sunspotNumber) {
  // The first seven characters are the year and month: "2031-04-09" becomes "2031-04". This counts
  // on a four-digit year.
  return "wavco: warning: the sunspot table has no number for " + DateText(date).substr(0, 7) +
         "; using " + ShortestText(sunspotNumber) +
         ", as wavcopre does. Give --ssn N or --flux F, or refresh the table with 'wavco "
         "sunspots import'\n";
}

UtcMoment UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The C library counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become
  // January 2024.
  return {{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday}, {utc.tm_hour, utc.tm_min}};
}

std::string DateText(const CalendarDate& date) {
  return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string TimeText(const ClockTime& time) {
  return TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

// Lists the configuration first and then the data files, all in the one folder that FindDataFolder
// settles on. The files are only named here, not opened.
std::vector<std::string> InputFilePaths(const std::string& given) {
  const std::string directory = FindDataFolder(given);
  std::vector<std::string> paths{DataFilePath(directory, ConfigurationFileName)};
  for (std::string& path : DataFilePaths(directory)) paths.push_back(std::move(path));
  return paths;
}

std::shared_ptr<const LoadedFiles> ReadFiles(const std::string& directory) {
  auto files = std::make_shared<LoadedFiles>();
  files->directory = directory;
  const std::string configurationPath = DataFilePath(directory, ConfigurationFileName);
  try {
    files->configuration = ReadConfiguration(configurationPath);
  } catch (const FatalError& error) {
    // A folder without a configuration is most often not the one meant, or not set up yet.
    std::error_code status;
    // Only a configuration known to be absent gets the longer advice. If it exists but could not
    // be read, or if the check itself failed and set status, the first error goes on unchanged.
    if (std::filesystem::exists(configurationPath, status) || status) throw;
    throw FatalError(std::string(error.what()) +
                     "\nwavco: give --data DIR, a folder set up for wavcopre; to set one up, run "
                     "wavcoset there, after 'wavco init DIR' has copied the shipped files into "
                     "it from " +
                     SampleFolder());
  }
  // The order matters from here on: the place book is built from the loaded tables, and resolving
  // "home" needs homeLocation filled in.
  LoadDataFiles(files->tables, directory);
  files->places = BuildPlaceBook(files->tables);
  const Configuration& configuration = files->configuration;
  files->homeLocation = {configuration.homeName, configuration.homeLatitude,
                         configuration.homeLongitude};
  files->home = ResolvePlace(HomePlaceName, files->places, files->homeLocation);
  files->destination = DefaultDestination(
      {configuration.defaultName, configuration.defaultLatitude, configuration.defaultLongitude});
  return files;
}

QuestionContext FilesOnDisk(const UtcMoment& now, std::ostream& warnings) {
  // Nothing is kept between calls: each call of this function finds the folder and reads its files
  // again. The context refers to the warnings stream without owning it, so the stream must outlive
  // the context.
  QuestionContext context{[](const std::string& given) { return ReadFiles(FindDataFolder(given)); },
                          [](const std::string& given) {
                            // Starts from the sunspot table as a new DataTables sets it up, then
                            // loads the one file into it. The folder is used as given here;
                            // finding it is the job of sunspotFolder below.
                            auto table = std::make_shared<LocationTable>(DataTables{}.sunspots);
                            LoadLocationTable(DataFilePath(given, SunspotFileName), *table);
                            return std::shared_ptr<const LocationTable>(std::move(table));
                          },
                          now, warnings};
  // A folder holding only the sunspot table is the folder of the commands that read only it.
  context.sunspotFolder = [](const std::string& given) {
    return FindDataFolder(given, SunspotFileName);
  };
  return context;
}

Prediction LoadPrediction(const CommonOptions& options, const QuestionContext& context) {
  const UtcMoment& now = context.now;
  Prediction prediction;
  // The options are checked and parsed before the data files are read, so a mistyped one is
  // reported without touching the folder.
  if (!options.ssn.empty() && !options.flux.empty())
    throw UsageError("--ssn and --flux cannot both be given")
        .WithReason("the sunspot number and the solar flux cannot both be given");
  prediction.format = ParseFormat(options.format);
  if (options.date.empty()) {
    // Today is checked as a typed date would be, so a clock beyond the years a date can have
    // asks for --date instead of predicting for a misread year.
    const CalendarDate& today = now.date;
    if (today.year < FirstYear || today.year > LastYear) {
      const std::string outside = "today's year " + std::to_string(today.year) + " is outside " +
                                  std::to_string(FirstYear) + " to " + std::to_string(LastYear);
      throw UsageError(outside + ": give --date")
          .AtParameter("date")
          .WithReason(outside + ": give a date");
    }
    prediction.date = today;
  } else {
    prediction.date = ParseDate(options.date);
  }
  prediction.time = options.time.empty() ? now.time : ParseTime(options.time);
  const float frequencyMhz = ParseFrequency(options.freq);
  std::optional<float> sunspotNumber;
  std::optional<float> flux;
  if (!options.ssn.empty()) sunspotNumber = ParseSunspotNumber(options.ssn);
  if (!options.flux.empty()) flux = ParseFlux(options.flux);

  // The prediction keeps this shared pointer, and the place functions and SetDate read the tables
  // through it.
  prediction.files = context.files(options.data);

  PredictionSettings& settings = prediction.settings;
  settings.callSign = prediction.files->configuration.callSign;
  settings.home = prediction.files->homeLocation;
  settings.hourUtc = static_cast<float>(prediction.time.hour);
  settings.minuteUtc = static_cast<float>(prediction.time.minute);
  settings.hourText = TwoDigits(prediction.time.hour);
  settings.minuteText = TwoDigits(prediction.time.minute);
  settings.frequencyMhz = frequencyMhz;

  // Either typed number determines the other: --ssn gives the flux, --flux gives the sunspot
  // number. With neither, both are left for SetDate to settle from the table.
  if (sunspotNumber) {
    prediction.sunspotSource = SunspotSource::Ssn;
    settings.sunspotNumber = *sunspotNumber;
    settings.solarFlux = FluxFromSunspotNumber(settings.sunspotNumber);
  } else if (flux) {
    prediction.sunspotSource = SunspotSource::Flux;
    settings.solarFlux = *flux;
    settings.sunspotNumber = SunspotNumberFromFlux(settings.solarFlux);
  }
  // Comes last because it reads the loaded files and the sunspot source chosen above.
  SetDate(prediction, prediction.date, context.warnings);
  return prediction;
}

std::optional<Prediction> PredictionOfNextDay(const Prediction& prediction,
                                              std::ostream& warnings) {
  const std::optional<CalendarDate> next = DayAfter(prediction.date);
  // With no day after this one there is no prediction, and the caller has to handle the empty
  // result.
  if (!next) return std::nullopt;
  // The copy keeps the time, frequency, files and any typed sunspot number or flux; only what
  // depends on the date is redone.
  Prediction following = prediction;
  // Each month's warning once: the next day's only where it starts another month.
  std::ostringstream nextWarnings;
  SetDate(following, *next, nextWarnings);
  // Going from 30 to 31 January drops the text, as the warning for January was already given;
  // going from 31 January to 1 February passes it on.
  if (next->month != prediction.date.month) warnings << nextWarnings.str();
  return following;
}

Place ResolveArgument(const std::string& text, const Prediction& prediction,
                      std::vector<std::string>* notes) {
  Place place = ResolvePlace(text, prediction.files->places, prediction.settings.home);
  // A null notes pointer means the caller wants no notes; the place is resolved the same way.
  if (notes != nullptr) {
    if (std::optional<std::string> note = OtherTableNote(text, place, prediction.files->places)) {
      notes->push_back(std::move(*note));
    }
  }
  return place;
}

Place ResolveParameter(const std::string& text, const char* parameter, const Prediction& prediction,
                       std::vector<std::string>* notes) {
  try {
    return ResolveArgument(text, prediction, notes);
  } catch (UsageError& error) {
    // The error is caught by reference and rethrown with a bare throw, so the parameter name added
    // here travels on with the same object.
    error.AtParameter(parameter);
    throw;
  }
}

Place FromPlace(const CommonOptions& options, const Prediction& prediction,
                std::vector<std::string>* notes) {
  // An empty --from means the configuration's home, already resolved by ReadFiles, so it adds no
  // note.
  return options.from.empty() ? prediction.files->home
                              : ResolveParameter(options.from, "from", prediction, notes);
}

void WriteNotes(std::ostream& err, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) err << "wavco: note: " << note << '\n';
}

PathEnds ResolvePathEnds(const std::vector<std::string>& arguments, const CommonOptions& options,
                         const Prediction& prediction) {
  PathEnds ends;
  // With no places typed, --from still counts; only the receiver falls back to the default
  // destination.
  if (arguments.empty()) {
    ends.from = FromPlace(options, prediction, &ends.notes);
    ends.to = prediction.files->destination;
    return ends;
  }
  if (arguments.size() > 2) {
    throw UsageError("too many places: give [[FROM] TO], not " + std::to_string(arguments.size()));
  }
  if (arguments.size() == 2 && !options.from.empty()) {
    throw UsageError("FROM is given twice, by --from and as the first place");
  }
  // A single place is TO, with FROM taken from --from or home; two places are FROM and TO in that
  // order. FROM is resolved first, so its note and its error come before those of TO.
  ends.from = arguments.size() == 2
                  ? ResolveParameter(arguments[0], "from", prediction, &ends.notes)
                  : FromPlace(options, prediction, &ends.notes);
  ends.to = ResolveParameter(arguments.back(), "to", prediction, &ends.notes);
  return ends;
}

std::string SettingsLine(const Prediction& prediction) {
  const PredictionSettings& settings = prediction.settings;
  return DateText(prediction.date) + " " + TimeText(prediction.time) + " UTC  SSN " +
         ShortestText(settings.sunspotNumber) + " (" + SunspotSourceName(prediction.sunspotSource) +
         ")  flux " + ShortestText(settings.solarFlux) + "  " +
         PictureText("##.###", settings.frequencyMhz) + " MHz";
}

}  // namespace wavco
