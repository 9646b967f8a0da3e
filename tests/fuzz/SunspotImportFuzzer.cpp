// The sunspot table's refresh on any bytes: up to two SILSO files and an old table, separated
// by NUL bytes. A file may be refused with a report naming it; whatever is accepted makes a
// table of consecutive months whose bytes the program's reader and look-up read back as the
// same numbers, and a summary that accounts for every month.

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
  for (std::size_t i = 0; i < table.Capacity() && !reader.AtEnd(); ++i) {
    table.records[i] = reader.ReadFileField();
  }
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

// referenceYear: the year of the last month the files give, near which the merge reads the old
// table's two-digit years.
void CheckTable(const SunspotRefresh& refresh, const LocationTable& oldTable, int referenceYear) {
  const std::vector<SunspotMonthValue>& table = refresh.table;
  Require(!table.empty() && table.size() <= SunspotTableMonthCapacity, "the table fits");
  for (std::size_t i = 0; i < table.size(); ++i) {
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

  const SunspotTableContents old = ReadSunspotTable(oldTable, referenceYear);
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
    if (!slot) slot = Parsed(parts[i], "file" + std::to_string(i + 1), kind);
  }
  if (!smoothed && !forecast) return 0;

  const LocationTable oldTable = TableOf(oldBytes);
  int referenceYear = 0;
  for (const auto* source : {&smoothed, &forecast}) {
    if (*source) referenceYear = std::max(referenceYear, (*source)->months.back().month.year);
  }
  try {
    CheckTable(MergeSunspotSources(smoothed, forecast, oldTable), oldTable, referenceYear);
  } catch (const FatalError& error) {
    Require(smoothed && forecast, "only the join of two files can leave a hole");
    Require(std::string_view(error.what()).find("no sunspot number for") != std::string::npos,
            "a hole is reported");
  }
  return 0;
}
