// wavco sunspots: the months the sunspot table covers and the number a date gets.

#include <algorithm>
#include <memory>
#include <sstream>

#include "model/SolarActivity.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/Questions.h"
#include "questions/SunspotText.h"
#include "questions/UsageError.h"
#include "sunspots/SunspotImport.h"

namespace wavco {

namespace {

// Table keys have two-digit years; they are shown as the years a date can have.
constexpr int KeyReferenceYear = FirstYear + 50;

// --date takes a month alone too, for a table of months.
CalendarDate SunspotDate(const std::string& text, const UtcMoment& now) {
  if (text.empty()) return now.date;
  // Seven characters is the length of a month such as 2024-05; text of any other length goes to
  // ParseDate as typed.
  if (text.size() != 7) return ParseDate(text);
  try {
    return ParseDate(text + "-01");
  } catch (const UsageError& error) {
    // The report quotes what was typed, not the day added to it.
    std::string message = error.what();
    if (const auto at = message.find(text + "-01"); at != std::string::npos) {
      // The 3 added to the length covers the "-01", so 2024-13-01 in the message turns back into
      // 2024-13.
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
  // Goes into the look-up with the date's year and month and comes out with its sunspot number and
  // solar flux.
  PredictionSettings settings;
};

// Reads the table in two ways: its months as they stand, to find the gaps between them, and the
// model's own look-up, so that the numbers reported are those the look-up gives for this date.
Coverage ReadCoverage(const std::string& file, const LocationTable& table,
                      const CalendarDate& date) {
  Coverage coverage;
  coverage.file = file;
  coverage.contents = ReadSunspotTable(table, KeyReferenceYear);
  std::vector<int> ordinals;
  for (const SunspotTableMonth& month : coverage.contents.months) {
    ordinals.push_back(month.month.Ordinal());
  }
  // The gap search compares neighbours, so the months must be in calendar order, which the table's
  // own order need not be.
  std::sort(ordinals.begin(), ordinals.end());
  // Starting at 1 leaves an empty table or a single month without gaps. Ordinals 10 and 13 give
  // the missing 11 and 12; adjacent or repeated months give nothing, since the inner loop starts
  // at or past its end.
  for (std::size_t i = 1; i < ordinals.size(); ++i) {
    for (int gap = ordinals[i - 1] + 1; gap < ordinals[i]; ++gap) {
      coverage.missing.push_back(CalendarMonth::FromOrdinal(gap));
    }
  }

  coverage.date = date;
  PredictionSettings& settings = coverage.settings;
  // The year and month are passed on and the day is not, so dates in one month get the same
  // numbers.
  settings.year = static_cast<float>(date.year);
  settings.month = static_cast<float>(date.month);
  const SunspotMonth found = FindSunspotMonth(settings, table);
  LookupSunspotNumber(settings, table);
  if (found == SunspotMonth::PastTable) coverage.source = SunspotSource::PastTable;
  if (found == SunspotMonth::NotReached) coverage.source = SunspotSource::NotReached;
  return coverage;
}

// Searches by date rather than taking the front entry, as the months need not be sorted. The early
// return for an empty table also keeps the end iterator from being dereferenced.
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

void WriteCoverageText(std::ostream& out, const Coverage& coverage, bool months) {
  const SunspotTableContents& contents = coverage.contents;
  out << CoverageLine(coverage.file, contents.months.size(), FirstMonth(coverage),
                      LastMonth(coverage))
      << '\n';
  if (!coverage.missing.empty()) WriteWrapped(out, "  missing: ", MonthRuns(coverage.missing));
  for (const std::string& fault : SunspotTableFaults(contents)) out << "  " << fault << '\n';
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
  // The index moves on in the month loop, when an entry fills its cell. Each row takes at least
  // the entry its year came from, provided months run from 1 to 12, and years without an entry get
  // no row. A month that occurs twice holds the index back: with March, March, April the first row
  // shows March alone, and a second row for that year shows March and April.
  for (std::size_t i = 0; i < sorted.size();) {
    const int year = sorted[i].month.year;
    std::string row = std::to_string(year) + " ";
    for (int month = 1; month <= 12; ++month) {
      std::string cell;
      if (i < sorted.size() && sorted[i].month == CalendarMonth{year, month}) {
        cell = ShortestText(sorted[i].sunspotNumber);
        ++i;
      }
      // Five characters per cell match the heading: a four-digit year and its space take 5, so
      // January's number ends in column 10, under the n of Jan. A month without an entry becomes
      // five spaces.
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

// The months flag adds a table to the text and switches the CSV to other columns; the JSON
// document lists the months either way.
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
        // missing_months is a count here, where the JSON lists the months; an empty table leaves
        // both month fields blank.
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

}  // namespace

int AnswerSunspots(const SunspotsQuestion& question, const QuestionContext& context,
                   std::ostream& out) {
  // The format and the date are read first, so a mistake in either is thrown before the table is
  // fetched.
  const OutputFormat format = ParseFormat(question.format);
  const CalendarDate date = SunspotDate(question.date, context.now);
  // The report names the table where it was found.
  const std::string folder = context.sunspotFolder(question.data);
  // Holding the shared pointer keeps the table alive while ReadCoverage works on the reference.
  const std::shared_ptr<const LocationTable> table = context.sunspots(folder);
  const Coverage coverage = ReadCoverage(DataFilePath(folder, SunspotFileName), *table, date);
  // A date outside the table is still answered, with status 0; the warning goes to
  // context.warnings and the source is named in the report.
  if (coverage.source != SunspotSource::Table) {
    context.warnings << SunspotTableWarning(date, coverage.settings.sunspotNumber);
  }
  WriteCoverage(out, format, coverage, question.months);
  return 0;
}

}  // namespace wavco
