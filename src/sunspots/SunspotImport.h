#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "locations/DataFiles.h"
#include "sunspots/SilsoFiles.h"

namespace wavco {

// Months a sunspot table holds: its capacity less the end record.
inline constexpr std::size_t SunspotTableMonthCapacity = 99;

// The years a table key's two digits stand for: those of the dates the look-up is asked for.
inline constexpr int FirstTableYear = 1969;
inline constexpr int LastTableYear = 2068;

// The full year whose last two digits are twoDigitYear, of the hundred years from
// referenceYear - 50 to referenceYear + 49: a table key says nothing of the century.
int FullYearNear(int twoDigitYear, int referenceYear);

// A month of a sunspot table with the number the look-up reads from its record.
struct SunspotTableMonth {
  CalendarMonth month;
  float sunspotNumber = 0;
  std::size_t record = 0;  // 1-100
};

// What the look-up can find in a sunspot table: the records before the end record (or the
// first 100) whose first four characters are a year and month key, the first of each key,
// years taken near referenceYear.
struct SunspotTableContents {
  std::vector<SunspotTableMonth> months;  // in table order
  // Records the look-up can never use: no key of a month, or a key an earlier record has.
  int ignoredRecords = 0;
  bool hasEndRecord = false;
};
SunspotTableContents ReadSunspotTable(const LocationTable& table, int referenceYear);

// What is wrong with a table as the look-up reads it, each a phrase ("3 records before the end
// that no month is looked up by", "no end record (ZZZZ) in the first 100 records"): what
// `wavco sunspots` warns about, and what `wavco serve` takes for a damaged table. None for a
// sound table.
std::vector<std::string> SunspotTableFaults(const SunspotTableContents& contents);

// One of SILSO's files, parsed.
struct SilsoSeries {
  std::string fileName;
  std::vector<SunspotMonthValue> months;
};

struct SunspotChange {
  CalendarMonth month;
  float oldNumber = 0;
  int newNumber = 0;
};

// A refreshed table and what changed against the old one.
struct SunspotRefresh {
  std::vector<SunspotMonthValue> table;  // oldest first, at most SunspotTableMonthCapacity
  std::vector<CalendarMonth> added;      // months the old table did not have
  std::vector<SunspotChange> changed;    // months whose number changed
  std::vector<CalendarMonth> dropped;    // months of the old table no longer in it
  // Months of the files the table would hold but for their years, outside the table's.
  std::vector<CalendarMonth> leftOut;
  int forecastMonthsObserved = 0;  // forecast months the smoothed series gives instead
  int ignoredOldRecords = 0;       // old records that were not usable months
  bool oldTableFound = true;
  bool written = false;  // false when the bytes were already the table's
};

// Merges the files into the old table. Each month takes the smoothed series' number where it
// has one, else the forecast's, else the old table's; the table is the run of consecutive
// months that ends with the last month the files give (or later ones the old table adds on),
// its most recent SunspotTableMonthCapacity months. At least one source is given. Months
// missing between the smoothed series and the forecast that the old table cannot fill throw
// FatalError naming both files. Only months of FirstTableYear to LastTableYear are taken, the
// old table's read as those years; the files' months outside them that the table would have
// held are listed in leftOut, and files with no month inside them throw FatalError.
SunspotRefresh MergeSunspotSources(const std::optional<SilsoSeries>& smoothed,
                                   const std::optional<SilsoSeries>& forecast,
                                   const LocationTable& oldTable);

// The table file: "KKKK NNN" records (key yymm, a blank, the number right-aligned in three),
// then the end record "ZZZZ   0", each ended by CR LF.
std::string SunspotTableBytes(const std::vector<SunspotMonthValue>& table);

// Refreshes the sunspot table at tablePath from one or two of SILSO's files, told apart by
// their content (the smoothed series, the forecast). The old table need not exist. The file is
// replaced atomically and only when its bytes change. Unreadable or damaged files, two files
// of one kind or a file of neither throw FatalError naming the file; nothing is written then.
SunspotRefresh RefreshSunspotTable(const std::vector<std::string>& sourcePaths,
                                   const std::string& tablePath);

}  // namespace wavco
