#include <cmath>
#include <string>

#include "locations/DataFiles.h"
#include "locations/PathState.h"
#include "model/Numbers.h"
#include "model/SolarActivity.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

namespace {

// Records searched, the capacity of the sunspot table.
constexpr std::size_t SearchedRecords = 100;
// The sunspot number of a month the table ends before.
constexpr float SunspotNumberPastTable = 100;

// Two digits with a leading zero: the last two of the whole part of a number of any size.
std::string KeyDigits(float value) {
  const auto whole = static_cast<long long>(std::floor(std::fabs(Ext(value))));
  return TwoDigits(static_cast<int>(whole % 100));
}

struct SunspotSearch {
  SunspotMonth month = SunspotMonth::NotReached;
  const std::string* record = nullptr;  // the month's record when InTable
};

SunspotSearch SearchSunspotTable(const PredictionSettings& settings,
                                 const LocationTable& sunspots) {
  // Both the two-digit year of start-up and the four-digit year of a date entry give the same
  // key: 88 and 1988 give "88", 2005 and 5 give "05".
  const std::string key = KeyDigits(settings.year) + KeyDigits(settings.month);
  for (std::size_t number = 1; number <= SearchedRecords; ++number) {
    const std::string& record = sunspots.Record(number);
    if (Left(record, 4) == key) return {SunspotMonth::InTable, &record};
    if (IsEndRecord(record)) return {SunspotMonth::PastTable, nullptr};
  }
  return {};
}

}  // namespace

void LookupSunspotNumber(PredictionSettings& settings, const LocationTable& sunspots) {
  const SunspotSearch search = SearchSunspotTable(settings, sunspots);
  if (search.month == SunspotMonth::InTable) {
    settings.sunspotNumber = NumberValue(Right(*search.record, 3));
  } else if (search.month == SunspotMonth::PastTable) {
    settings.sunspotNumber = SunspotNumberPastTable;
  }
  settings.solarFlux = FluxFromSunspotNumber(settings.sunspotNumber);
}

SunspotMonth FindSunspotMonth(const PredictionSettings& settings, const LocationTable& sunspots) {
  return SearchSunspotTable(settings, sunspots).month;
}

}  // namespace wavco
