#include "sunspots/SunspotImport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "locations/DataFileReader.h"
#include "locations/PathState.h"
#include "locations/RecordLayout.h"
#include "platform/FatalError.h"
#include "platform/FileStore.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

namespace {

// Records the look-up searches: the capacity of the table.
constexpr std::size_t SearchedRecords = 100;
constexpr int LargestTableNumber = 999;
// Far more than any file of SILSO's: the whole smoothed series since 1749 is about 150 KB.
constexpr std::size_t LargestSourceBytes = 16 << 20;

std::string TableKey(CalendarMonth month) {
  const int year = month.year % 100;
  std::string key;
  for (const int value : {year, month.month}) {
    key += static_cast<char>('0' + value / 10);
    key += static_cast<char>('0' + value % 10);
  }
  return key;
}

// A number the table's own record form can write again: whole, 0-999.
bool IsRecordNumber(float value) {
  return value >= 0 && value <= LargestTableNumber && std::floor(value) == value;
}

std::string RangeText(int firstOrdinal, int lastOrdinal) {
  const std::string first = MonthText(CalendarMonth::FromOrdinal(firstOrdinal));
  if (firstOrdinal == lastOrdinal) return first;
  return first + " to " + MonthText(CalendarMonth::FromOrdinal(lastOrdinal));
}

// Up to `limit` bytes of the file; `more` tells whether it holds further ones.
std::string ReadUpTo(FileSource& file, std::size_t limit, bool& more) {
  std::string bytes;
  char buffer[65536];
  more = false;
  while (std::size_t got = file.Read(buffer, sizeof buffer)) {
    if (bytes.size() + got > limit) {
      bytes.append(buffer, limit - bytes.size());
      more = true;
      break;
    }
    bytes.append(buffer, got);
  }
  return bytes;
}

// A file of SILSO's, read whole: a device, a FIFO or a file far too large is refused by name
// rather than read for ever.
std::string ReadSourceFile(const std::string& path) {
  FileSource file(path);
  bool more = false;
  std::string bytes = ReadUpTo(file, LargestSourceBytes, more);
  if (more) {
    throw FatalError("Cannot read file " + path + ": larger than " +
                     std::to_string(LargestSourceBytes) + " bytes, not a file of SILSO's");
  }
  return bytes;
}

std::optional<SilsoSeries> ParsedSource(const std::string& path, const std::string& bytes,
                                        SilsoFileKind kind) {
  if (kind == SilsoFileKind::Smoothed) return SilsoSeries{path, ParseSmoothedSeries(bytes, path)};
  return SilsoSeries{path, ParseSunspotForecast(bytes, path)};
}

}  // namespace

int FullYearNear(int twoDigitYear, int referenceYear) {
  const int lowest = referenceYear - 50;
  return lowest + ((twoDigitYear - lowest) % 100 + 100) % 100;
}

SunspotTableContents ReadSunspotTable(const LocationTable& table, int referenceYear) {
  SunspotTableContents contents;
  std::vector<int> seen;
  for (std::size_t number = 1; number <= std::min(SearchedRecords, table.Capacity()); ++number) {
    const std::string& record = table.Record(number);
    if (IsEndRecord(record)) {
      contents.hasEndRecord = true;
      break;
    }
    if (record.empty()) continue;
    const bool keyed =
        record.size() >= 4 && std::all_of(record.begin(), record.begin() + 4, IsDigit);
    const int year = keyed ? (record[0] - '0') * 10 + (record[1] - '0') : 0;
    const int month = keyed ? (record[2] - '0') * 10 + (record[3] - '0') : 0;
    if (month < 1 || month > 12) {
      ++contents.ignoredRecords;
      continue;
    }
    const CalendarMonth full{FullYearNear(year, referenceYear), month};
    if (std::find(seen.begin(), seen.end(), full.Ordinal()) != seen.end()) {
      ++contents.ignoredRecords;
      continue;
    }
    seen.push_back(full.Ordinal());
    contents.months.push_back({full, NumberValue(Right(record, 3)), number});
  }
  return contents;
}

std::vector<std::string> SunspotTableFaults(const SunspotTableContents& contents) {
  std::vector<std::string> faults;
  if (contents.ignoredRecords > 0) {
    faults.push_back(std::to_string(contents.ignoredRecords) +
                     (contents.ignoredRecords == 1 ? " record" : " records") +
                     " before the end that no month is looked up by");
  }
  if (!contents.hasEndRecord) {
    faults.push_back("no end record (" + std::string(EndMarker) + ") in the first " +
                     std::to_string(SearchedRecords) + " records");
  }
  return faults;
}

SunspotRefresh MergeSunspotSources(const std::optional<SilsoSeries>& smoothed,
                                   const std::optional<SilsoSeries>& forecast,
                                   const LocationTable& oldTable) {
  if (!smoothed && !forecast) throw std::logic_error("MergeSunspotSources without a source");
  SunspotRefresh refresh;
  std::map<int, SunspotMonthValue> fresh;
  std::optional<int> lastObserved;
  if (smoothed) {
    for (const SunspotMonthValue& value : smoothed->months) fresh[value.month.Ordinal()] = value;
    lastObserved = smoothed->months.back().month.Ordinal();
  }
  std::optional<int> firstForecast;
  if (forecast) {
    for (const SunspotMonthValue& value : forecast->months) {
      const int ordinal = value.month.Ordinal();
      if (lastObserved && ordinal <= *lastObserved) {
        if (fresh.contains(ordinal)) ++refresh.forecastMonthsObserved;
        continue;
      }
      if (!firstForecast) firstForecast = ordinal;
      fresh[ordinal] = value;
    }
  }

  // A key of a month outside the table's years would be looked up as a month a century away.
  const int firstHeld = CalendarMonth{FirstTableYear, 1}.Ordinal();
  const int lastHeld = CalendarMonth{LastTableYear, 12}.Ordinal();
  const int lastGiven = fresh.rbegin()->first;
  for (auto at = fresh.begin(); at != fresh.end();) {
    const int ordinal = at->first;
    if (ordinal >= firstHeld && ordinal <= lastHeld) {
      ++at;
      continue;
    }
    // Months before the table's years count only where the table would reach back to them.
    if (ordinal > lastHeld ||
        ordinal > std::min(lastGiven, lastHeld) - static_cast<int>(SunspotTableMonthCapacity)) {
      refresh.leftOut.push_back(at->second.month);
    }
    at = fresh.erase(at);
  }
  if (fresh.empty()) {
    std::string files = smoothed ? smoothed->fileName : forecast->fileName;
    if (smoothed && forecast) files += " and " + forecast->fileName;
    throw FatalError(files + ": no month of " + std::to_string(FirstTableYear) + " to " +
                     std::to_string(LastTableYear) +
                     ", the years the table's two-digit keys stand for");
  }

  const int firstFresh = fresh.begin()->first;
  const int lastFresh = fresh.rbegin()->first;
  const SunspotTableContents old = ReadSunspotTable(oldTable, FirstTableYear + 50);
  refresh.ignoredOldRecords = old.ignoredRecords;
  std::map<int, SunspotTableMonth> oldMonths;
  for (const SunspotTableMonth& month : old.months) oldMonths[month.month.Ordinal()] = month;
  auto keptFromOld = [&](int ordinal) -> const SunspotTableMonth* {
    const auto found = oldMonths.find(ordinal);
    if (found == oldMonths.end() || !IsRecordNumber(found->second.sunspotNumber)) return nullptr;
    return &found->second;
  };

  int last = lastFresh;
  while (keptFromOld(last + 1) != nullptr) ++last;
  for (int ordinal = last; refresh.table.size() < SunspotTableMonthCapacity; --ordinal) {
    if (const auto found = fresh.find(ordinal); found != fresh.end()) {
      refresh.table.push_back(found->second);
    } else if (const SunspotTableMonth* kept = keptFromOld(ordinal)) {
      refresh.table.push_back({CalendarMonth::FromOrdinal(ordinal),
                               static_cast<int>(kept->sunspotNumber), SunspotOrigin::OldTable});
    } else if (ordinal > firstFresh) {
      // Only the join of the two files can leave a hole: each file's months run on.
      int gapStart = ordinal;
      while (!fresh.contains(gapStart - 1) && keptFromOld(gapStart - 1) == nullptr) --gapStart;
      throw FatalError(smoothed->fileName + " ends at " +
                       MonthText(CalendarMonth::FromOrdinal(*lastObserved)) + " and " +
                       forecast->fileName + " starts at " +
                       MonthText(CalendarMonth::FromOrdinal(*firstForecast)) +
                       ": no sunspot number for " + RangeText(gapStart, ordinal) +
                       " (use a smoothed series and a forecast published at the same time)");
    } else {
      break;
    }
  }
  std::reverse(refresh.table.begin(), refresh.table.end());

  std::vector<int> inTable;
  for (const SunspotMonthValue& value : refresh.table) {
    const int ordinal = value.month.Ordinal();
    inTable.push_back(ordinal);
    const auto found = oldMonths.find(ordinal);
    if (found == oldMonths.end()) {
      refresh.added.push_back(value.month);
    } else if (found->second.sunspotNumber != static_cast<float>(value.sunspotNumber)) {
      refresh.changed.push_back({value.month, found->second.sunspotNumber, value.sunspotNumber});
    }
  }
  for (const auto& [ordinal, month] : oldMonths) {
    if (!std::binary_search(inTable.begin(), inTable.end(), ordinal)) {
      refresh.dropped.push_back(month.month);
    }
  }
  return refresh;
}

std::string SunspotTableBytes(const std::vector<SunspotMonthValue>& table) {
  std::string bytes;
  auto record = [&](const std::string& key, int number) {
    std::string digits = std::to_string(number);
    bytes +=
        key + ' ' + std::string(3 - std::min<std::size_t>(3, digits.size()), ' ') + digits + "\r\n";
  };
  for (const SunspotMonthValue& value : table) record(TableKey(value.month), value.sunspotNumber);
  record(std::string(EndMarker), 0);
  return bytes;
}

SunspotRefresh RefreshSunspotTable(const std::vector<std::string>& sourcePaths,
                                   const std::string& tablePath) {
  if (sourcePaths.empty() || sourcePaths.size() > 2) {
    throw std::logic_error("RefreshSunspotTable takes one or two files");
  }
  std::optional<SilsoSeries> smoothed;
  std::optional<SilsoSeries> forecast;
  for (const std::string& path : sourcePaths) {
    const std::string bytes = ReadSourceFile(path);
    const SilsoFileKind kind = DetectSilsoFile(bytes);
    if (kind == SilsoFileKind::Unknown) {
      throw FatalError(path +
                       ": neither SILSO's smoothed series (SN_ms_tot_V2.0.csv, "
                       "\"year;month;...\") nor its forecast (KFprediCM.txt, "
                       "\"year month date : number\")");
    }
    std::optional<SilsoSeries>& slot = kind == SilsoFileKind::Smoothed ? smoothed : forecast;
    if (slot) {
      throw FatalError(slot->fileName + " and " + path + " are both " +
                       (kind == SilsoFileKind::Smoothed ? "smoothed series" : "forecasts"));
    }
    slot = ParsedSource(path, bytes, kind);
  }

  // The old table as the program reads it: its records up to the capacity, no further.
  LocationTable oldTable(SearchedRecords);
  std::optional<FileSource> old = FileSource::OpenIfPresent(tablePath);
  if (old) {
    DataFileReader reader(*old);
    ReadLocationRecords(reader, oldTable);
  }
  SunspotRefresh refresh = MergeSunspotSources(smoothed, forecast, oldTable);
  refresh.oldTableFound = old.has_value();
  const std::string bytes = SunspotTableBytes(refresh.table);
  if (old) {
    // Unchanged when the file holds exactly these bytes, read again from its start.
    FileSource again(tablePath);
    bool more = false;
    if (ReadUpTo(again, bytes.size(), more) == bytes && !more) return refresh;
  }
  ReplaceFile(tablePath, bytes);
  refresh.written = true;
  return refresh;
}

}  // namespace wavco
