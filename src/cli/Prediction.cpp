#include "cli/Prediction.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "cli/DataFolder.h"
#include "cli/Output.h"
#include "cli/UsageError.h"
#include "model/Calendar.h"
#include "model/SolarActivity.h"
#include "platform/FatalError.h"
#include "text/Text.h"

namespace wavco {

namespace {}  // namespace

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
  return "";
}

std::string SunspotTableWarning(const CalendarDate& date, float sunspotNumber) {
  return "wavco: warning: the sunspot table has no number for " + DateText(date).substr(0, 7) +
         "; using " + ShortestText(sunspotNumber) +
         ", as wavcopre does. Give --ssn N or --flux F, or refresh the table with 'wavco "
         "sunspots import'\n";
}

UtcMoment UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  return {{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday}, {utc.tm_hour, utc.tm_min}};
}

std::string DateText(const CalendarDate& date) {
  return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string TimeText(const ClockTime& time) {
  return TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

void LoadFiles(Prediction& prediction, const std::string& given) {
  const std::string directory = FindDataFolder(given);
  const std::string configurationPath = DataFilePath(directory, ConfigurationFileName);
  try {
    prediction.configuration = ReadConfiguration(configurationPath);
  } catch (const FatalError& error) {
    // A folder without a configuration is most often not the one meant, or not set up yet.
    std::error_code status;
    if (std::filesystem::exists(configurationPath, status) || status) throw;
    throw FatalError(std::string(error.what()) +
                     "\nwavco: give --data DIR, a folder set up for wavcopre; to set one up, run "
                     "wavcoset there, after 'wavco init DIR' has copied the shipped files into "
                     "it from " +
                     SampleFolder());
  }
  LoadDataFiles(prediction.tables, directory);
  prediction.places = BuildPlaceBook(prediction.tables);
  const Configuration& configuration = prediction.configuration;
  PredictionSettings& settings = prediction.settings;
  settings.callSign = configuration.callSign;
  settings.home = {configuration.homeName, configuration.homeLatitude, configuration.homeLongitude};
  prediction.home = ResolvePlace("home", prediction.places, settings.home);
}

Prediction LoadPrediction(const CommonOptions& options, const UtcMoment& now,
                          std::ostream& warnings) {
  Prediction prediction;
  prediction.format = ParseFormat(options.format);
  if (options.date.empty()) {
    // Today is checked as a typed date would be, so a clock beyond the years a date can have
    // asks for --date instead of predicting for a misread year.
    const CalendarDate& today = now.date;
    if (today.year < FirstYear || today.year > LastYear) {
      throw UsageError("today's year " + std::to_string(today.year) + " is outside " +
                       std::to_string(FirstYear) + " to " + std::to_string(LastYear) +
                       ": give --date");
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

  LoadFiles(prediction, options.data);

  PredictionSettings& settings = prediction.settings;

  // The full year, as a four-digit date entry leaves it: its calendar, sunspot key and solar
  // position are those of its last two digits at start-up.
  settings.year = static_cast<float>(prediction.date.year);
  settings.month = static_cast<float>(prediction.date.month);
  settings.day = static_cast<float>(prediction.date.day);
  settings.monthText = MonthAbbreviation(settings.month);
  const CalendarTables calendar = BuildCalendarTables(settings.year);
  settings.dayOfYear = DayOfYear(calendar, settings.month, settings.day);
  settings.hourUtc = static_cast<float>(prediction.time.hour);
  settings.minuteUtc = static_cast<float>(prediction.time.minute);
  settings.hourText = TwoDigits(prediction.time.hour);
  settings.minuteText = TwoDigits(prediction.time.minute);
  settings.frequencyMhz = frequencyMhz;

  if (sunspotNumber) {
    prediction.sunspotSource = SunspotSource::Ssn;
    settings.sunspotNumber = *sunspotNumber;
    settings.solarFlux = FluxFromSunspotNumber(settings.sunspotNumber);
  } else if (flux) {
    prediction.sunspotSource = SunspotSource::Flux;
    settings.solarFlux = *flux;
    settings.sunspotNumber = SunspotNumberFromFlux(settings.solarFlux);
  } else {
    const SunspotMonth month = FindSunspotMonth(settings, prediction.tables.sunspots);
    LookupSunspotNumber(settings, prediction.tables.sunspots);
    if (month != SunspotMonth::InTable) {
      prediction.sunspotSource =
          month == SunspotMonth::PastTable ? SunspotSource::PastTable : SunspotSource::NotReached;
      warnings << SunspotTableWarning(prediction.date, settings.sunspotNumber);
    }
  }
  return prediction;
}

Place ResolveArgument(const std::string& text, const Prediction& prediction) {
  return ResolvePlace(text, prediction.places, prediction.settings.home);
}

Place FromPlace(const CommonOptions& options, const Prediction& prediction) {
  return options.from.empty() ? prediction.home : ResolveArgument(options.from, prediction);
}

PathEnds ResolvePathEnds(const std::vector<std::string>& arguments, const CommonOptions& options,
                         const Prediction& prediction) {
  if (arguments.empty()) throw UsageError("the far end TO is missing");
  if (arguments.size() > 2) {
    throw UsageError("too many places: give [FROM] TO, not " + std::to_string(arguments.size()));
  }
  if (arguments.size() == 2 && !options.from.empty()) {
    throw UsageError("FROM is given twice, by --from and as the first place");
  }
  if (arguments.size() == 2) {
    return {ResolveArgument(arguments[0], prediction), ResolveArgument(arguments[1], prediction)};
  }
  return {FromPlace(options, prediction), ResolveArgument(arguments[0], prediction)};
}

std::string SettingsLine(const Prediction& prediction) {
  const PredictionSettings& settings = prediction.settings;
  return DateText(prediction.date) + " " + TimeText(prediction.time) + " UTC  SSN " +
         ShortestText(settings.sunspotNumber) + " (" + SunspotSourceName(prediction.sunspotSource) +
         ")  flux " + ShortestText(settings.solarFlux) + "  " +
         PictureText("##.###", settings.frequencyMhz) + " MHz";
}

}  // namespace wavco
