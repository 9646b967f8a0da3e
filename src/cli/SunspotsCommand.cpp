// wavco sunspots: the months the sunspot table covers and the number a date gets; and
// wavco sunspots import: the table refreshed from SILSO's smoothed series and forecast.

#include <algorithm>
#include <memory>
#include <sstream>

#include "cli/Commands.h"
#include "cli/UsageError.h"
#include "locations/SunspotImport.h"
#include "model/SolarActivity.h"

namespace wavco {

namespace {

constexpr const char* SunspotFileName = "SUNSPOT.DAT";
// Table keys have two-digit years; they are shown as the years a date can have.
constexpr int KeyReferenceYear = FirstYear + 50;
constexpr std::size_t TextWidth = 80;

struct SunspotsOptions {
  std::string data;
  std::string date;
  std::string format = "text";
  bool months = false;
  std::vector<std::string> files;
};

// --date takes a month alone too, for a table of months.
CalendarDate SunspotDate(const std::string& text, const UtcMoment& now) {
  if (text.empty()) return now.date;
  if (text.size() != 7) return ParseDate(text);
  try {
    return ParseDate(text + "-01");
  } catch (const UsageError& error) {
    // The report quotes what was typed, not the day added to it.
    std::string message = error.what();
    if (const auto at = message.find(text + "-01"); at != std::string::npos) {
      message.replace(at, text.size() + 3, text);
    }
    throw UsageError(message);
  }
}

// The table as the look-up sees it, and what it gives the date.
struct Coverage {
  std::string file;
  SunspotTableContents contents;
  std::vector<CalendarMonth> missing;  // between the first and the last month
  CalendarDate date;
  SunspotSource source = SunspotSource::Table;
  PredictionSettings settings;
};

Coverage ReadCoverage(const std::string& file, const CalendarDate& date) {
  LocationTable table(100);
  LoadLocationTable(file, table);
  Coverage coverage;
  coverage.file = file;
  coverage.contents = ReadSunspotTable(table, KeyReferenceYear);
  std::vector<int> ordinals;
  for (const SunspotTableMonth& month : coverage.contents.months) {
    ordinals.push_back(month.month.Ordinal());
  }
  std::sort(ordinals.begin(), ordinals.end());
  for (std::size_t i = 1; i < ordinals.size(); ++i) {
    for (int gap = ordinals[i - 1] + 1; gap < ordinals[i]; ++gap) {
      coverage.missing.push_back(CalendarMonth::FromOrdinal(gap));
    }
  }

  coverage.date = date;
  PredictionSettings& settings = coverage.settings;
  settings.year = static_cast<float>(date.year);
  settings.month = static_cast<float>(date.month);
  const SunspotMonth found = FindSunspotMonth(settings, table);
  LookupSunspotNumber(settings, table);
  if (found == SunspotMonth::PastTable) coverage.source = SunspotSource::PastTable;
  if (found == SunspotMonth::NotReached) coverage.source = SunspotSource::NotReached;
  return coverage;
}

std::optional<CalendarMonth> FirstMonth(const Coverage& coverage) {
  if (coverage.contents.months.empty()) return std::nullopt;
  return std::min_element(coverage.contents.months.begin(), coverage.contents.months.end(),
                          [](const auto& a, const auto& b) { return a.month < b.month; })
      ->month;
}

std::optional<CalendarMonth> LastMonth(const Coverage& coverage) {
  if (coverage.contents.months.empty()) return std::nullopt;
  return std::max_element(coverage.contents.months.begin(), coverage.contents.months.end(),
                          [](const auto& a, const auto& b) { return a.month < b.month; })
      ->month;
}

// Months as runs of consecutive ones: "2019-07 to 2027-09, 2028-01".
std::vector<std::string> MonthRuns(std::vector<CalendarMonth> months) {
  std::sort(months.begin(), months.end());
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < months.size();) {
    std::size_t end = i;
    while (end + 1 < months.size() && months[end + 1].Ordinal() == months[end].Ordinal() + 1) {
      ++end;
    }
    runs.push_back(end == i ? MonthText(months[i])
                            : MonthText(months[i]) + " to " + MonthText(months[end]));
    i = end + 1;
  }
  return runs;
}

// Items joined by ", " in lines of at most TextWidth characters, each line after the first
// indented like the first's text after its label.
void WriteWrapped(std::ostream& out, const std::string& label,
                  const std::vector<std::string>& items) {
  std::string line = label;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    if (line.size() > label.size() && line.size() + 1 + item.size() > TextWidth) {
      out << line << '\n';
      line = std::string(label.size(), ' ') + item;
    } else {
      line += (line.size() > label.size() ? " " : "") + item;
    }
  }
  out << line << '\n';
}

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string CoverageLine(const std::string& file, std::size_t count,
                         std::optional<CalendarMonth> first, std::optional<CalendarMonth> last) {
  if (count == 0) return file + ": no month";
  return file + ": " + Plural(count, "month", "months") + ", " + MonthText(*first) + " to " +
         MonthText(*last);
}

void WriteCoverageText(std::ostream& out, const Coverage& coverage, bool months) {
  const SunspotTableContents& contents = coverage.contents;
  out << CoverageLine(coverage.file, contents.months.size(), FirstMonth(coverage),
                      LastMonth(coverage))
      << '\n';
  if (!coverage.missing.empty()) WriteWrapped(out, "  missing: ", MonthRuns(coverage.missing));
  if (contents.ignoredRecords > 0) {
    out << "  " << Plural(static_cast<std::size_t>(contents.ignoredRecords), "record", "records")
        << " before the end that no month is looked up by\n";
  }
  if (!contents.hasEndRecord) out << "  no end record (ZZZZ) in the first 100 records\n";
  std::string where = "from the table";
  if (coverage.source == SunspotSource::PastTable) where = "past the table: its end value";
  if (coverage.source == SunspotSource::NotReached) where = "not in the table";
  out << DateText(coverage.date) << ": sunspot number "
      << ShortestText(coverage.settings.sunspotNumber) << ", solar flux "
      << ShortestText(coverage.settings.solarFlux) << " (" << where << ")\n";
  if (!months || contents.months.empty()) return;

  // One row per year, one column per month, in calendar order.
  out << "\nyear   Jan  Feb  Mar  Apr  May  Jun  Jul  Aug  Sep  Oct  Nov  Dec\n";
  std::vector<SunspotTableMonth> sorted = contents.months;
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.month < b.month; });
  for (std::size_t i = 0; i < sorted.size();) {
    const int year = sorted[i].month.year;
    std::string row = std::to_string(year) + " ";
    for (int month = 1; month <= 12; ++month) {
      std::string cell;
      if (i < sorted.size() && sorted[i].month == CalendarMonth{year, month}) {
        cell = ShortestText(sorted[i].sunspotNumber);
        ++i;
      }
      row += PadLeft(cell, 5);
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out << row << '\n';
  }
}

Json CoverageJson(const Coverage& coverage) {
  const auto monthOrNull = [](std::optional<CalendarMonth> month) {
    return month ? Json(MonthText(*month)) : Json(nullptr);
  };
  Json missing = Json::array();
  for (const CalendarMonth& month : coverage.missing) missing.push_back(MonthText(month));
  Json months = Json::array();
  for (const SunspotTableMonth& month : coverage.contents.months) {
    months.push_back({{"month", MonthText(month.month)},
                      {"sunspot_number", JsonNumber(month.sunspotNumber)},
                      {"record", month.record}});
  }
  return {{"schema_version", 1},
          {"command", "sunspots"},
          {"file", coverage.file},
          {"first_month", monthOrNull(FirstMonth(coverage))},
          {"last_month", monthOrNull(LastMonth(coverage))},
          {"month_count", coverage.contents.months.size()},
          {"missing_months", std::move(missing)},
          {"ignored_records", coverage.contents.ignoredRecords},
          {"end_record", coverage.contents.hasEndRecord},
          {"date", DateText(coverage.date)},
          {"sunspot_number", JsonNumber(coverage.settings.sunspotNumber)},
          {"solar_flux", JsonNumber(coverage.settings.solarFlux)},
          {"sunspot_source", SunspotSourceName(coverage.source)},
          {"months", std::move(months)}};
}

void WriteCoverage(std::ostream& out, OutputFormat format, const Coverage& coverage, bool months) {
  switch (format) {
    case OutputFormat::Text:
      WriteCoverageText(out, coverage, months);
      break;
    case OutputFormat::Csv:
      if (months) {
        WriteCsvRow(out, {"month", "sunspot_number", "record"});
        for (const SunspotTableMonth& month : coverage.contents.months) {
          WriteCsvRow(out, {MonthText(month.month), ShortestText(month.sunspotNumber),
                            std::to_string(month.record)});
        }
      } else {
        const auto first = FirstMonth(coverage);
        const auto last = LastMonth(coverage);
        WriteCsvRow(out, {"date", "sunspot_number", "solar_flux", "sunspot_source", "first_month",
                          "last_month", "month_count", "missing_months"});
        WriteCsvRow(out,
                    {DateText(coverage.date), ShortestText(coverage.settings.sunspotNumber),
                     ShortestText(coverage.settings.solarFlux), SunspotSourceName(coverage.source),
                     first ? MonthText(*first) : "", last ? MonthText(*last) : "",
                     std::to_string(coverage.contents.months.size()),
                     std::to_string(coverage.missing.size())});
      }
      break;
    case OutputFormat::JsonDocument:
      WriteJson(out, CoverageJson(coverage));
      break;
  }
}

// --- import

const char* OriginName(SunspotOrigin origin) {
  switch (origin) {
    case SunspotOrigin::Observed:
      return "observed";
    case SunspotOrigin::Forecast:
      return "forecast";
    case SunspotOrigin::OldTable:
      return "old-table";
  }
  return "";
}

void WriteRefreshText(std::ostream& out, const std::string& file, const SunspotRefresh& refresh) {
  const std::vector<SunspotMonthValue>& table = refresh.table;
  out << CoverageLine(file, table.size(), table.front().month, table.back().month)
      << (refresh.written ? (refresh.oldTableFound ? ", replaced" : ", written") : ", unchanged")
      << '\n';
  for (const SunspotOrigin origin :
       {SunspotOrigin::Observed, SunspotOrigin::Forecast, SunspotOrigin::OldTable}) {
    std::vector<CalendarMonth> months;
    std::size_t provisional = 0;
    for (const SunspotMonthValue& value : table) {
      if (value.origin != origin) continue;
      months.push_back(value.month);
      provisional += value.provisional ? 1 : 0;
    }
    if (months.empty()) continue;
    std::string label = origin == SunspotOrigin::Observed   ? "  observed:  "
                        : origin == SunspotOrigin::Forecast ? "  forecast:  "
                                                            : "  old table: ";
    std::vector<std::string> items = MonthRuns(months);
    items.back() += " (" + Plural(months.size(), "month", "months") +
                    (provisional > 0 ? ", " + std::to_string(provisional) + " provisional" : "") +
                    ")";
    WriteWrapped(out, label, items);
  }
  if (refresh.forecastMonthsObserved > 0) {
    out << "  "
        << Plural(static_cast<std::size_t>(refresh.forecastMonthsObserved), "month", "months")
        << " of the forecast already observed: the observed number kept\n";
  }
  if (refresh.ignoredOldRecords > 0) {
    out << "  " << Plural(static_cast<std::size_t>(refresh.ignoredOldRecords), "record", "records")
        << " of the old table that no month is looked up by, left out\n";
  }
  if (refresh.added.empty() && refresh.changed.empty() && refresh.dropped.empty()) {
    out << "  no month added, changed or dropped\n";
    return;
  }
  if (!refresh.added.empty()) {
    WriteWrapped(out, "  added " + std::to_string(refresh.added.size()) + ": ",
                 MonthRuns(refresh.added));
  }
  if (!refresh.changed.empty()) {
    std::vector<std::string> items;
    for (const SunspotChange& change : refresh.changed) {
      items.push_back(MonthText(change.month) + " " + ShortestText(change.oldNumber) + "->" +
                      std::to_string(change.newNumber));
    }
    WriteWrapped(out, "  changed " + std::to_string(refresh.changed.size()) + ": ", items);
  }
  if (!refresh.dropped.empty()) {
    WriteWrapped(out, "  dropped " + std::to_string(refresh.dropped.size()) + ": ",
                 MonthRuns(refresh.dropped));
  }
}

const SunspotChange* ChangeOf(const SunspotRefresh& refresh, CalendarMonth month) {
  for (const SunspotChange& change : refresh.changed) {
    if (change.month == month) return &change;
  }
  return nullptr;
}

bool Added(const SunspotRefresh& refresh, CalendarMonth month) {
  return std::find(refresh.added.begin(), refresh.added.end(), month) != refresh.added.end();
}

void WriteRefreshCsv(std::ostream& out, const SunspotRefresh& refresh) {
  WriteCsvRow(out,
              {"month", "sunspot_number", "source", "provisional", "change", "old_sunspot_number"});
  for (const SunspotMonthValue& value : refresh.table) {
    const SunspotChange* change = ChangeOf(refresh, value.month);
    const bool added = Added(refresh, value.month);
    WriteCsvRow(out, {MonthText(value.month), std::to_string(value.sunspotNumber),
                      OriginName(value.origin), value.provisional ? "true" : "false",
                      added    ? "added"
                      : change ? "changed"
                               : "same",
                      change  ? ShortestText(change->oldNumber)
                      : added ? ""
                              : std::to_string(value.sunspotNumber)});
  }
  for (const CalendarMonth& month : refresh.dropped) {
    WriteCsvRow(out, {MonthText(month), "", "", "", "dropped", ""});
  }
}

Json RefreshJson(const std::string& file, const std::vector<std::string>& sources,
                 const SunspotRefresh& refresh) {
  Json table = Json::array();
  for (const SunspotMonthValue& value : refresh.table) {
    table.push_back({{"month", MonthText(value.month)},
                     {"sunspot_number", value.sunspotNumber},
                     {"source", OriginName(value.origin)},
                     {"provisional", value.provisional}});
  }
  Json added = Json::array();
  for (const CalendarMonth& month : refresh.added) added.push_back(MonthText(month));
  Json changed = Json::array();
  for (const SunspotChange& change : refresh.changed) {
    changed.push_back({{"month", MonthText(change.month)},
                       {"old_sunspot_number", JsonNumber(change.oldNumber)},
                       {"sunspot_number", change.newNumber}});
  }
  Json dropped = Json::array();
  for (const CalendarMonth& month : refresh.dropped) dropped.push_back(MonthText(month));
  return {{"schema_version", 1},
          {"command", "sunspots import"},
          {"file", file},
          {"sources", sources},
          {"written", refresh.written},
          {"old_table_found", refresh.oldTableFound},
          {"first_month", MonthText(refresh.table.front().month)},
          {"last_month", MonthText(refresh.table.back().month)},
          {"month_count", refresh.table.size()},
          {"forecast_months_observed", refresh.forecastMonthsObserved},
          {"ignored_old_records", refresh.ignoredOldRecords},
          {"added", std::move(added)},
          {"changed", std::move(changed)},
          {"dropped", std::move(dropped)},
          {"months", std::move(table)}};
}

void AddDataAndFormat(CLI::App* command, SunspotsOptions& options) {
  command->add_option("--data", options.data, "Where SUNSPOT.DAT is (default: here)")
      ->type_name("DIR");
  command->add_option("--format", options.format, "Output: text, csv or json (default: text)")
      ->type_name("FORMAT");
}

}  // namespace

void AddSunspotsCommand(CommandRegistry& registry) {
  auto options = std::make_shared<SunspotsOptions>();
  CLI::App* command =
      registry.AddCommand("sunspots", "The sunspot table's months and a date's number");
  AddDataAndFormat(command, *options);
  command->add_option("--date", options->date, "YYYY-MM-DD or YYYY-MM (default: today, UTC)")
      ->type_name("DATE");
  command->add_flag("--months", options->months, "List every month of the table");
  command->require_subcommand(0, 1);
  command->footer("The table's keys hold two-digit years: they are shown as " +
                  std::to_string(FirstYear) + " to " + std::to_string(LastYear) +
                  ".\nA month past the table's end gets its end value, 100, with a warning.");

  CLI::App* import = command->add_subcommand("import", "Refresh SUNSPOT.DAT from SILSO's files");
  // Any number is taken and the count checked when the command runs: CLI11 shows a range of
  // counts in the usage line as "(1x)".
  import->add_option("FILE", options->files, "SN_ms_tot_V2.0.csv and/or KFprediCM.txt")
      ->type_name("FILE")
      ->required();
  AddDataAndFormat(import, *options);
  import->footer(
      "SN_ms_tot_V2.0.csv is SILSO's 13-month smoothed series, KFprediCM.txt its\n"
      "12-month forecast; either alone is taken too, in either order. Observed months\n"
      "come from the series, forecast months after them; months the files do not give\n"
      "keep the table's numbers. The table keeps the 99 most recent months, each\n"
      "rounded to a whole number, and is replaced atomically; a damaged file changes\n"
      "nothing. SILSO publishes both files, updated on the first of each month, at\n"
      "  https://www.sidc.be/SILSO/DATA/SN_ms_tot_V2.0.csv\n"
      "  https://www.sidc.be/SILSO/FORECASTS/KFprediCM.txt");

  // The subcommand's run first: a parse that chose it chose its parent too.
  registry.SetRun(import, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    const OutputFormat format = ParseFormat(options->format);
    if (options->files.size() > 2) {
      throw UsageError(
          "sunspots import takes one or two files (the smoothed series and the "
          "forecast), not " +
          std::to_string(options->files.size()));
    }
    const std::string file = DataFilePath(options->data, SunspotFileName);
    const SunspotRefresh refresh = RefreshSunspotTable(options->files, file);
    switch (format) {
      case OutputFormat::Text:
        WriteRefreshText(streams.out, file, refresh);
        break;
      case OutputFormat::Csv:
        WriteRefreshCsv(streams.out, refresh);
        break;
      case OutputFormat::JsonDocument:
        WriteJson(streams.out, RefreshJson(file, options->files, refresh));
        break;
    }
    return 0;
  });
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    const OutputFormat format = ParseFormat(options->format);
    const CalendarDate date = SunspotDate(options->date, streams.now);
    const Coverage coverage = ReadCoverage(DataFilePath(options->data, SunspotFileName), date);
    if (coverage.source != SunspotSource::Table) {
      streams.err << SunspotTableWarning(date, coverage.settings.sunspotNumber);
    }
    WriteCoverage(streams.out, format, coverage, options->months);
    return 0;
  });
}

}  // namespace wavco
