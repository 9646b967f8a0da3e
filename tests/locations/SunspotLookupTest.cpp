#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/DataFiles.h"

namespace wavco {
namespace {

LocationTable SunspotTable(const std::vector<std::string>& records) {
  LocationTable table(100);
  for (std::size_t i = 0; i < records.size(); ++i) table.records[i] = records[i];
  return table;
}

struct LookupCase {
  const char* label;
  float year;
  float month;
  std::vector<std::string> records;
  float sunspotNumber;  // expected; the number before the lookup is 55
  float solarFlux;      // 63.75 + ((0.728 + 0.00178 R)^2 - 0.53) / 0.00356, rounded
};

const LookupCase LookupCases[] = {
    {"two-digit year", 88, 8, {"8807 100", "8808  97", "ZZZZ   0"}, 97, 143},
    {"four-digit year", 1988, 8, {"8807 100", "8808  97", "ZZZZ   0"}, 97, 143},
    {"the years 2000-2009", 2005, 3, {"0503 120", "ZZZZ"}, 120, 164},
    {"two-digit year below 10", 5, 3, {"0503 120", "ZZZZ"}, 120, 164},
    {"end record first", 88, 8, {"ZZZZ   0", "8808  97"}, 100, 145},
    {"not right-aligned: last three are '8 5'", 88, 8, {"8808 5"}, 8, 70},
    {"no key and no end record: unchanged", 88, 8, {"8807 100", "8809  12"}, 55, 106},
    {"empty table: unchanged", 88, 8, {}, 55, 106},
};

TEST(LookupSunspotNumber, KeysAndEnds) {
  for (const LookupCase& c : LookupCases) {
    PredictionSettings settings;
    settings.year = c.year;
    settings.month = c.month;
    settings.sunspotNumber = 55;
    LookupSunspotNumber(settings, SunspotTable(c.records));
    EXPECT_EQ(settings.sunspotNumber, c.sunspotNumber) << c.label;
    EXPECT_EQ(settings.solarFlux, c.solarFlux) << c.label;
  }
}

TEST(LookupSunspotNumber, SearchesOnlyTheFirstHundredRecords) {
  LocationTable table(101);
  for (std::size_t i = 0; i < 100; ++i) table.records[i] = "7001  10";
  table.records[100] = "8808  97";
  PredictionSettings settings;
  settings.year = 88;
  settings.month = 8;
  settings.sunspotNumber = 55;
  LookupSunspotNumber(settings, table);
  EXPECT_EQ(settings.sunspotNumber, 55);
}

}  // namespace
}  // namespace wavco
