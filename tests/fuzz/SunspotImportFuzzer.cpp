// The sunspot table's refresh on any bytes: up to two SILSO files and an old table, separated
// by NUL bytes. A file may be refused with a report naming it; whatever is accepted makes a
// table of consecutive months whose bytes the program's reader and look-up read back as the
// same numbers, and a summary that accounts for every month; and the file cut short gives no
// number the whole file does not.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "locations/DataFileReader.h"
#include "locations/DataFiles.h"
#include "platform/FatalError.h"
#include "sunspots/SunspotImport.h"

namespace wavco {
namespace {

LocationTable TableOf(const std::string& bytes) {
  LocationTable table(100);
  DataFileReader reader(bytes);
  ReadLocationRecords(reader, table);
  return table;
}

// The parsed file, or nothing when it is refused (with a report that names it).
std::optional<SilsoSeries> Parsed(const std::string& bytes, const std::string& name,
                                  SilsoFileKind kind) {
  try {
    if (kind == SilsoFileKind::Smoothed) return SilsoSeries{name, ParseSmoothedSeries(bytes, name)};
    return SilsoSeries{name, ParseSunspotForecast(bytes, name)};
  } catch (const FatalError& error) {
    Require(std::string_view(error.what()).starts_with(name), "a refusal names the file");
    return std::nullopt;
  }
}

// Bytes before its end at which a whole file is cut to check the refusal of a cut-off download.
constexpr std::size_t CutsChecked = 160;

// The accepted file cut short at each of its last bytes: a cut file is refused, or every month
// it gives is a month of the whole file with the same number, so that a download cut off
// anywhere never puts a number in the table that the whole file would not.
void CheckCutsOf(const std::string& bytes, SilsoFileKind kind, const SilsoSeries& whole) {
  const std::size_t first = bytes.size() > CutsChecked ? bytes.size() - CutsChecked : 0;
  for (std::size_t cut = first; cut < bytes.size(); ++cut) {
    const std::optional<SilsoSeries> part = Parsed(bytes.substr(0, cut), whole.fileName, kind);
    if (!part) continue;
    Require(part->months.size() <= whole.months.size(), "a cut file gives no more months");
    for (std::size_t i = 0; i < part->months.size(); ++i) {
      const SunspotMonthValue& got = part->months[i];
      const SunspotMonthValue& meant = whole.months[i];
      Require(got.month == meant.month && got.sunspotNumber == meant.sunspotNumber &&
                  got.provisional == meant.provisional,
              "a cut file gives the whole file's numbers");
    }
  }
}

bool InTableYears(CalendarMonth month) {
  return month.year >= FirstTableYear && month.year <= LastTableYear;
}

void CheckTable(const SunspotRefresh& refresh, const LocationTable& oldTable) {
  const std::vector<SunspotMonthValue>& table = refresh.table;
  Require(!table.empty() && table.size() <= SunspotTableMonthCapacity, "the table fits");
  for (const CalendarMonth& month : refresh.leftOut) {
    Require(!InTableYears(month), "only months outside the table's years are left out");
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    Require(InTableYears(table[i].month), "the table's months are of its years");
    Require(table[i].sunspotNumber >= 0 && table[i].sunspotNumber <= 999, "numbers fit");
    Require(i == 0 || table[i].month.Ordinal() == table[i - 1].month.Ordinal() + 1,
            "the months follow one another");
  }

  const LocationTable written = TableOf(SunspotTableBytes(table));
  const SunspotTableContents readBack = ReadSunspotTable(written, table.back().month.year);
  Require(readBack.hasEndRecord && readBack.ignoredRecords == 0, "the table reads back whole");
  Require(readBack.months.size() == table.size(), "every month reads back");
  for (std::size_t i = 0; i < table.size(); ++i) {
    Require(readBack.months[i].month == table[i].month, "a month reads back as itself");
    PredictionSettings settings;
    settings.year = static_cast<float>(table[i].month.year);
    settings.month = static_cast<float>(table[i].month.month);
    LookupSunspotNumber(settings, written);
    Require(settings.sunspotNumber == static_cast<float>(table[i].sunspotNumber),
            "the look-up finds the month's number");
  }

  // The old table's two-digit years are read as the table's own years.
  const SunspotTableContents old = ReadSunspotTable(oldTable, FirstTableYear + 50);
  std::size_t oldInTable = 0;
  for (const SunspotMonthValue& value : table) {
    for (const SunspotTableMonth& month : old.months) oldInTable += month.month == value.month;
  }
  Require(refresh.added.size() + oldInTable == table.size(), "added months are the new ones");
  Require(refresh.dropped.size() + oldInTable == old.months.size(),
          "dropped months are the old ones left out");
  Require(refresh.changed.size() <= oldInTable, "only kept months change");
}

}  // namespace
}  // namespace wavco

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wavco;
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && parts.size() < 3) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  const std::string oldBytes = parts.size() == 3 ? parts[2] : std::string();
  std::optional<SilsoSeries> smoothed;
  std::optional<SilsoSeries> forecast;
  for (std::size_t i = 0; i < std::min<std::size_t>(parts.size(), 2); ++i) {
    const SilsoFileKind kind = DetectSilsoFile(parts[i]);
    if (kind == SilsoFileKind::Unknown) continue;
    std::optional<SilsoSeries>& slot = kind == SilsoFileKind::Smoothed ? smoothed : forecast;
    if (slot) continue;
    slot = Parsed(parts[i], "file" + std::to_string(i + 1), kind);
    if (slot) CheckCutsOf(parts[i], kind, *slot);
  }
  if (!smoothed && !forecast) return 0;

  const LocationTable oldTable = TableOf(oldBytes);
  // Whether the merge takes a month of the table's years: an observed one, or one forecast
  // after the last observed.
  bool anyInTableYears = false;
  const int lastObserved = smoothed ? smoothed->months.back().month.Ordinal() : -1;
  for (const auto* source : {&smoothed, &forecast}) {
    if (!*source) continue;
    for (const SunspotMonthValue& value : (*source)->months) {
      const bool taken = source == &smoothed || value.month.Ordinal() > lastObserved;
      anyInTableYears = anyInTableYears || (taken && InTableYears(value.month));
    }
  }
  try {
    CheckTable(MergeSunspotSources(smoothed, forecast, oldTable), oldTable);
  } catch (const FatalError& error) {
    const std::string_view report = error.what();
    if (report.find("no month of 1969 to 2068") != std::string::npos) {
      Require(!anyInTableYears, "files are refused for their years only when no month fits");
    } else {
      Require(smoothed && forecast, "only the join of two files can leave a hole");
      Require(report.find("no sunspot number for") != std::string::npos, "a hole is reported");
    }
  }
  return 0;
}
