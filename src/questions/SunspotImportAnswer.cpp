// wavco sunspots import: the sunspot table refreshed from SILSO's smoothed series and
// forecast, with a summary of what changed.

#include <algorithm>
#include <memory>

#include "questions/DataFolder.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/Questions.h"
#include "questions/SunspotText.h"
#include "questions/UsageError.h"
#include "sunspots/SunspotImport.h"

namespace wavco {

namespace {

// The word for an origin in the source field of both the CSV and the JSON, so a change here
// changes both formats; the text output has labels of its own. The empty string is returned only
// for a value that none of the cases names.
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

// Writes the summary from the top down: the file's coverage, the table's months by origin, the
// notes on records not used, then the differences from the old table. The table must hold at least
// one month, since front() and back() are taken without a check.
void WriteRefreshText(std::ostream& out, const std::string& file, const SunspotRefresh& refresh) {
  const std::vector<SunspotMonthValue>& table = refresh.table;
  // A refresh that wrote nothing reads "unchanged" whether or not an old table was found;
  // oldTableFound only chooses between "replaced" and "written" after a write.
  out << CoverageLine(file, table.size(), table.front().month, table.back().month)
      << (refresh.written ? (refresh.oldTableFound ? ", replaced" : ", written") : ", unchanged")
      << '\n';
  // One pass over the whole table for each origin, so months of different origins that alternate
  // in the table are still gathered under one label. An origin without months gets no line.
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
    // The three labels are padded to the same 13 characters; WriteWrapped indents by the label's
    // length, so the months line up across the origins.
    std::string label = origin == SunspotOrigin::Observed   ? "  observed:  "
                        : origin == SunspotOrigin::Forecast ? "  forecast:  "
                                                            : "  old table: ";
    // There is at least one month here, so MonthRuns gives at least one run and back() is valid.
    // The count becomes part of the last item, which WriteWrapped never splits: three months in a
    // row, one of them provisional, end as "2024-01 to 2024-03 (3 months, 1 provisional)".
    std::vector<std::string> items = MonthRuns(months);
    items.back() += " (" + Plural(months.size(), "month", "months") +
                    (provisional > 0 ? ", " + std::to_string(provisional) + " provisional" : "") +
                    ")";
    WriteWrapped(out, label, items);
  }
  // Tested for above 0 before the cast: a negative count would turn into a huge std::size_t.
  if (refresh.forecastMonthsObserved > 0) {
    out << "  "
        << Plural(static_cast<std::size_t>(refresh.forecastMonthsObserved), "month", "months")
        << " of the forecast already observed: the observed number kept\n";
  }
  if (refresh.ignoredOldRecords > 0) {
    out << "  " << Plural(static_cast<std::size_t>(refresh.ignoredOldRecords), "record", "records")
        << " of the old table that no month is looked up by, left out\n";
  }
  if (!refresh.leftOut.empty()) {
    WriteWrapped(out,
                 "  left out " + std::to_string(refresh.leftOut.size()) + ", outside " +
                     std::to_string(FirstTableYear) + " to " + std::to_string(LastTableYear) + ": ",
                 MonthRuns(refresh.leftOut));
  }
  // Months left out and old records ignored don't count as differences here; they have had their
  // own lines above.
  if (refresh.added.empty() && refresh.changed.empty() && refresh.dropped.empty()) {
    out << "  no month added, changed or dropped\n";
    return;
  }
  if (!refresh.added.empty()) {
    WriteWrapped(out, "  added " + std::to_string(refresh.added.size()) + ": ",
                 MonthRuns(refresh.added));
  }
  // Changed months are listed singly, not as runs, because each carries its own pair of numbers,
  // old before new.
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

// The change recorded for a month, or null when there is none. The pointer is into
// refresh.changed, so it holds only as long as that vector is left alone. The search is linear and
// WriteRefreshCsv makes it for each month of the table.
const SunspotChange* ChangeOf(const SunspotRefresh& refresh, CalendarMonth month) {
  for (const SunspotChange& change : refresh.changed) {
    if (change.month == month) return &change;
  }
  return nullptr;
}

bool Added(const SunspotRefresh& refresh, CalendarMonth month) {
  return std::find(refresh.added.begin(), refresh.added.end(), month) != refresh.added.end();
}

// Rows come in three groups: the table's months in table order, then the dropped ones, then those
// left out. Each row fills all six columns, with empty strings where there is no value, so the
// columns stay aligned with the header.
void WriteRefreshCsv(std::ostream& out, const SunspotRefresh& refresh) {
  WriteCsvRow(out,
              {"month", "sunspot_number", "source", "provisional", "change", "old_sunspot_number"});
  for (const SunspotMonthValue& value : refresh.table) {
    // An unchanged month repeats its present number as the old one, while an added month leaves
    // the old number empty: an empty field there means no old number is given, not that it stayed
    // the same.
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
  // A dropped month has only its name and the word for the change; refresh.dropped holds months
  // without numbers, so the old number is left empty too.
  for (const CalendarMonth& month : refresh.dropped) {
    WriteCsvRow(out, {MonthText(month), "", "", "", "dropped", ""});
  }
  for (const CalendarMonth& month : refresh.leftOut) {
    WriteCsvRow(out, {MonthText(month), "", "", "", "left-out", ""});
  }
}

// Differences are given as separate lists beside the full table, not as a mark on each month as in
// the CSV. As in the text output, the table must not be empty, because the first and last month
// are read from its ends.
Json RefreshJson(const std::string& file, const std::vector<std::string>& sources,
                 const SunspotRefresh& refresh) {
  Json table = Json::array();
  for (const SunspotMonthValue& value : refresh.table) {
    table.push_back({{"month", MonthText(value.month)},
                     {"sunspot_number", value.sunspotNumber},
                     {"source", OriginName(value.origin)},
                     {"provisional", value.provisional}});
  }
  // Starting from Json::array() keeps a list without months an empty array in the document.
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
  Json leftOut = Json::array();
  for (const CalendarMonth& month : refresh.leftOut) leftOut.push_back(MonthText(month));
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
          {"left_out", std::move(leftOut)},
          {"months", std::move(table)}};
}

}  // namespace

// The count of files is checked before the refresh, so a third file ends in a UsageError with the
// table untouched. Failures leave as exceptions; the value returned is 0 in every format.
int AnswerSunspotImport(const SunspotImportQuestion& question, std::ostream& out) {
  const OutputFormat format = ParseFormat(question.format);
  if (question.files.size() > 2) {
    throw UsageError(
        "sunspots import takes one or two files (the smoothed series and the "
        "forecast), not " +
        std::to_string(question.files.size()));
  }
  const std::string file =
      DataFilePath(FindDataFolder(question.data, SunspotFileName), SunspotFileName);
  // Nothing goes to `out` until the refresh has returned, so one that throws leaves no partial
  // summary. The same path is refreshed and then named in the text and JSON output.
  const SunspotRefresh refresh = RefreshSunspotTable(question.files, file);
  switch (format) {
    case OutputFormat::Text:
      WriteRefreshText(out, file, refresh);
      break;
    case OutputFormat::Csv:
      WriteRefreshCsv(out, refresh);
      break;
    case OutputFormat::JsonDocument:
      WriteJson(out, RefreshJson(file, question.files, refresh));
      break;
  }
  return 0;
}

}  // namespace wavco
