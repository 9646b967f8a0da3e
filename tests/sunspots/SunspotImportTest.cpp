#include "sunspots/SunspotImport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "locations/DataFileReader.h"
#include "platform/FatalError.h"
#include "platform/FileStore.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

const std::string SamplesDir = WAVCO_SILSO_SAMPLES_DIR;
const std::string SmoothedSample = SamplesDir + "/SILSO_SN_ms_tot_V2.0_2016-2026.csv";
const std::string ForecastSample = SamplesDir + "/SILSO_KFprediCM_issued_2026-10.txt";
const std::string ShippedTable = std::string(WAVCO_SHIPPED_DATA_DIR) + "/SUNSPOT.DAT";

// A smoothed series or a forecast in SILSO's layout, one month after another from `first`.
std::string SmoothedText(CalendarMonth first, const std::vector<std::string>& values) {
  std::string text;
  int ordinal = first.Ordinal();
  for (const std::string& value : values) {
    const CalendarMonth month = CalendarMonth::FromOrdinal(ordinal++);
    text += std::to_string(month.year) + ";" + MonthText(month).substr(5) + ";0;" + value +
            ";  1.0; 900;1\n";
  }
  return text;
}

std::string ForecastText(CalendarMonth first, const std::vector<std::string>& values) {
  std::string text;
  int ordinal = first.Ordinal();
  for (const std::string& value : values) {
    const CalendarMonth month = CalendarMonth::FromOrdinal(ordinal++);
    text += std::to_string(month.year) + " " + MonthText(month).substr(5) + "  0 : " + value +
            "  9.9\n";
  }
  return text;
}

SilsoSeries Smoothed(CalendarMonth first, const std::vector<std::string>& values) {
  return {"SN_ms_tot_V2.0.csv", ParseSmoothedSeries(SmoothedText(first, values), "s")};
}

SilsoSeries Forecast(CalendarMonth first, const std::vector<std::string>& values) {
  return {"KFprediCM.txt", ParseSunspotForecast(ForecastText(first, values), "f")};
}

LocationTable TableOf(const std::string& bytes) {
  LocationTable table(100);
  DataFileReader reader(bytes);
  ReadLocationRecords(reader, table);
  return table;
}

LocationTable ShippedSunspots() { return TableOf(ReadFileBytes(ShippedTable)); }

struct Entry {
  CalendarMonth month;
  int sunspotNumber;
  SunspotOrigin origin;
  friend bool operator==(const Entry&, const Entry&) = default;
  friend void PrintTo(const Entry& entry, std::ostream* out) {
    *out << MonthText(entry.month) << " " << entry.sunspotNumber << " origin "
         << static_cast<int>(entry.origin);
  }
};

std::vector<Entry> Entries(const std::vector<SunspotMonthValue>& table) {
  std::vector<Entry> entries;
  for (const SunspotMonthValue& value : table) {
    entries.push_back({value.month, value.sunspotNumber, value.origin});
  }
  return entries;
}

std::vector<std::string> Months(const std::vector<CalendarMonth>& months) {
  std::vector<std::string> texts;
  for (const CalendarMonth& month : months) texts.push_back(MonthText(month));
  return texts;
}

std::vector<std::string> Changes(const std::vector<SunspotChange>& changes) {
  std::vector<std::string> texts;
  for (const SunspotChange& change : changes) {
    texts.push_back(MonthText(change.month) + " " + std::to_string(int(change.oldNumber)) + "->" +
                    std::to_string(change.newNumber));
  }
  return texts;
}

std::string FatalErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "no error";
}

constexpr auto Observed = SunspotOrigin::Observed;
constexpr auto Predicted = SunspotOrigin::Forecast;
constexpr auto Kept = SunspotOrigin::OldTable;

TEST(FullYearNear, HundredYearsAroundTheReference) {
  EXPECT_EQ(FullYearNear(19, 2027), 2019);
  EXPECT_EQ(FullYearNear(76, 2027), 2076);
  EXPECT_EQ(FullYearNear(77, 2027), 1977);
  EXPECT_EQ(FullYearNear(88, 2027), 1988);
  EXPECT_EQ(FullYearNear(0, 2000), 2000);
  EXPECT_EQ(FullYearNear(99, 2000), 1999);
}

TEST(ReadSunspotTable, WhatTheLookupCanFind) {
  const SunspotTableContents contents = ReadSunspotTable(
      TableOf(
          "HELLO\r\n1907   4\r\n1907   9\r\n1913  12\r\n\r\n8808 5\r\nZZZZ   0\r\n2001   3\r\n"),
      2027);
  ASSERT_EQ(contents.months.size(), 2u);
  EXPECT_EQ(contents.months[0].month, (CalendarMonth{2019, 7}));
  EXPECT_EQ(contents.months[0].sunspotNumber, 4);
  EXPECT_EQ(contents.months[0].record, 2u);
  EXPECT_EQ(contents.months[1].month, (CalendarMonth{1988, 8}));
  EXPECT_EQ(contents.months[1].sunspotNumber, 8);  // the last three characters are "8 5"
  EXPECT_EQ(contents.ignoredRecords, 3);           // no key, a second 1907, month 13
  EXPECT_TRUE(contents.hasEndRecord);
  EXPECT_FALSE(ReadSunspotTable(TableOf("1907   4\r\n"), 2027).hasEndRecord);
}

// The shipped table was made from exactly these two SILSO files: the observed months to
// 2026-04, the forecast after them, the 99 months ending 2027-09.
TEST(RefreshSunspotTable, ShippedSourcesGiveTheShippedTableByteForByte) {
  const WorkingDirectory directory;
  const SunspotRefresh fresh = RefreshSunspotTable({ForecastSample, SmoothedSample}, "SUNSPOT.DAT");
  EXPECT_EQ(directory.Read("SUNSPOT.DAT"), ReadFileBytes(ShippedTable));
  EXPECT_FALSE(fresh.oldTableFound);
  EXPECT_TRUE(fresh.written);
  EXPECT_EQ(fresh.added.size(), 99u);
  ASSERT_EQ(fresh.table.size(), 99u);
  EXPECT_EQ(fresh.table.front().month, (CalendarMonth{2019, 7}));
  EXPECT_EQ(fresh.table.back().month, (CalendarMonth{2027, 9}));
  // 2026-04 is in both files: the observed 88.6, not the forecast's 95.4.
  EXPECT_EQ(Entries({fresh.table[81], fresh.table[82]}),
            (std::vector<Entry>{{{2026, 4}, 89, Observed}, {{2026, 5}, 95, Predicted}}));
  EXPECT_EQ(fresh.forecastMonthsObserved, 1);

  // Again over the table it made: nothing changes and the file is left alone.
  const SunspotRefresh again = RefreshSunspotTable({SmoothedSample, ForecastSample}, "SUNSPOT.DAT");
  EXPECT_TRUE(again.oldTableFound);
  EXPECT_FALSE(again.written);
  EXPECT_TRUE(again.added.empty() && again.changed.empty() && again.dropped.empty());
  EXPECT_EQ(directory.Read("SUNSPOT.DAT"), ReadFileBytes(ShippedTable));
}

TEST(MergeSunspotSources, ObservedWinsWhereTheFilesOverlap) {
  const SunspotRefresh refresh =
      MergeSunspotSources(Smoothed({2026, 1}, {"104.1", "99.7", "94.4"}),
                          Forecast({2026, 2}, {"116.6", "116.3", "115.3", "113.9"}), TableOf(""));
  EXPECT_EQ(Entries(refresh.table), (std::vector<Entry>{{{2026, 1}, 104, Observed},
                                                        {{2026, 2}, 100, Observed},
                                                        {{2026, 3}, 94, Observed},
                                                        {{2026, 4}, 115, Predicted},
                                                        {{2026, 5}, 114, Predicted}}));
  EXPECT_EQ(refresh.forecastMonthsObserved, 2);
  EXPECT_EQ(Months(refresh.added),
            (std::vector<std::string>{"2026-01", "2026-02", "2026-03", "2026-04", "2026-05"}));
}

TEST(MergeSunspotSources, ASeriesEndingBeforeTheForecastStarts) {
  const auto smoothed = Smoothed({2025, 12}, {"107.0", "104.1"});
  const auto forecast = Forecast({2026, 4}, {"95.4", "94.9"});
  // Nothing fills 2026-02 and 2026-03: no table with a hole is made.
  EXPECT_EQ(FatalErrorOf([&] { MergeSunspotSources(smoothed, forecast, TableOf("")); }),
            "SN_ms_tot_V2.0.csv ends at 2026-01 and KFprediCM.txt starts at 2026-04: no sunspot "
            "number for 2026-02 to 2026-03 (use a smoothed series and a forecast published at "
            "the same time)");
  // The old table's months fill it.
  const SunspotRefresh refresh = MergeSunspotSources(
      smoothed, forecast, TableOf("2601 110\r\n2602 108\r\n2603 101\r\n2604 100\r\nZZZZ   0\r\n"));
  EXPECT_EQ(Entries(refresh.table), (std::vector<Entry>{{{2025, 12}, 107, Observed},
                                                        {{2026, 1}, 104, Observed},
                                                        {{2026, 2}, 108, Kept},
                                                        {{2026, 3}, 101, Kept},
                                                        {{2026, 4}, 95, Predicted},
                                                        {{2026, 5}, 95, Predicted}}));
  EXPECT_EQ(Months(refresh.added), (std::vector<std::string>{"2025-12", "2026-05"}));
  EXPECT_EQ(Changes(refresh.changed),
            (std::vector<std::string>{"2026-01 110->104", "2026-04 100->95"}));
  EXPECT_TRUE(refresh.dropped.empty());
}

// A new forecast alone moves the table's end on; the old table keeps the months before it.
TEST(MergeSunspotSources, ForecastOnlyRefresh) {
  const SunspotRefresh refresh = MergeSunspotSources(
      std::nullopt, Forecast({2027, 6}, {"72.9", "71.1", "69.3", "67.3", "64.0", "61.5"}),
      ShippedSunspots());
  ASSERT_EQ(refresh.table.size(), 99u);
  EXPECT_EQ(Entries({refresh.table.front(), refresh.table[91], refresh.table.back()}),
            (std::vector<Entry>{{{2019, 9}, 3, Kept},
                                {{2027, 4}, 77, Kept},
                                {{2027, 11}, 62, Predicted}}));
  EXPECT_EQ(Months(refresh.added), (std::vector<std::string>{"2027-10", "2027-11"}));
  EXPECT_EQ(Months(refresh.dropped), (std::vector<std::string>{"2019-07", "2019-08"}));
  // The shipped 2027-06 .. 2027-09 are 73 71 69 67: this forecast agrees.
  EXPECT_TRUE(refresh.changed.empty());
}

// A newer smoothed series alone: its months replace the forecast ones, the rest of the old
// forecast stays.
TEST(MergeSunspotSources, SmoothedOnlyRefreshKeepsTheOldForecastAfterIt) {
  const SunspotRefresh refresh = MergeSunspotSources(
      Smoothed({2026, 3}, {"94.4", "88.6", "84.9", "80.2"}), std::nullopt, ShippedSunspots());
  ASSERT_EQ(refresh.table.size(), 99u);
  EXPECT_EQ(refresh.table.front().month, (CalendarMonth{2019, 7}));
  EXPECT_EQ(Entries({refresh.table[83], refresh.table[84], refresh.table.back()}),
            (std::vector<Entry>{{{2026, 6}, 80, Observed},
                                {{2026, 7}, 88, Kept},
                                {{2027, 9}, 67, Kept}}));
  EXPECT_EQ(Changes(refresh.changed),
            (std::vector<std::string>{"2026-05 95->85", "2026-06 94->80"}));
  EXPECT_TRUE(refresh.added.empty() && refresh.dropped.empty());
}

TEST(MergeSunspotSources, OldRecordsThatCannotBeWrittenAgainAreNotKept) {
  // "2604 8.5" reads as 8.5 in the look-up: not a number the record form writes, so the old
  // table stops joining on there and its later months go with it.
  const SunspotRefresh refresh =
      MergeSunspotSources(Smoothed({2026, 2}, {"99.7", "94.4"}), std::nullopt,
                          TableOf("2603  94\r\n2604 8.5\r\n2605  95\r\nJUNK\r\nZZZZ   0\r\n"));
  EXPECT_EQ(Entries(refresh.table),
            (std::vector<Entry>{{{2026, 2}, 100, Observed}, {{2026, 3}, 94, Observed}}));
  EXPECT_EQ(Months(refresh.dropped), (std::vector<std::string>{"2026-04", "2026-05"}));
  EXPECT_EQ(refresh.ignoredOldRecords, 1);
}

TEST(SunspotTableBytes, RecordsAndTheEndRecord) {
  EXPECT_EQ(
      SunspotTableBytes(
          {{{2009, 12}, 5, Observed}, {{2010, 1}, 42, Observed}, {{2010, 2}, 161, Predicted}}),
      "0912   5\r\n1001  42\r\n1002 161\r\nZZZZ   0\r\n");
  EXPECT_EQ(SunspotTableBytes({}), "ZZZZ   0\r\n");
}

// Whatever is wrong with the files, the table stays as it was and no other file appears.
TEST(RefreshSunspotTable, BadFilesLeaveTheOldTable) {
  const WorkingDirectory directory;
  directory.CopyShippedData();
  const std::string shipped = directory.Read("SUNSPOT.DAT");
  directory.Write("cut.txt", ForecastText({2026, 11}, {"80.0", "79.0"}) + "2027 01  2027.04");
  directory.Write("page.html", "<!DOCTYPE html>\n<html><body>Not Found</body></html>\n");
  // Years the old table holds no month of, so that nothing fills the hole.
  directory.Write("gap.csv", SmoothedText({2036, 1}, {"100.0", "96.0"}));
  directory.Write("gap.txt", ForecastText({2036, 6}, {"90.0"}));
  // A sparse file larger than any of SILSO's, holding a good first line.
  directory.Write("huge.csv", SmoothedText({2026, 1}, {"100.0"}));
  std::filesystem::resize_file("huge.csv", (16u << 20) + 1);
  const auto names = [] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<std::string> before = names();
  struct Case {
    std::vector<std::string> files;
    std::string error;
  };
  const Case cases[] = {
      {{"cut.txt"},
       "cut.txt line 3: the file ends inside this line (cut off?): expected 'year month "
       "decimal-date : predicted-number uncertainty'"},
      {{"page.html"},
       "page.html: neither SILSO's smoothed series (SN_ms_tot_V2.0.csv, "
       "\"year;month;...\") nor its forecast (KFprediCM.txt, \"year month date : "
       "number\")"},
      {{SmoothedSample, "gap.csv"}, SmoothedSample + " and gap.csv are both smoothed series"},
      {{"gap.csv", "gap.txt"},
       "gap.csv ends at 2036-02 and gap.txt starts at 2036-06: no "
       "sunspot number for 2036-03 to 2036-05 (use a smoothed series "
       "and a forecast published at the same time)"},
      {{"missing.csv"}, "Cannot open file missing.csv: No such file or directory"},
      {{"/dev/zero"}, "Cannot read file /dev/zero: not a regular file"},
      {{"huge.csv"},
       "Cannot read file huge.csv: larger than 16777216 bytes, not a file of SILSO's"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FatalErrorOf([&] { RefreshSunspotTable(c.files, "SUNSPOT.DAT"); }), c.error);
    EXPECT_EQ(directory.Read("SUNSPOT.DAT"), shipped) << c.error;
    EXPECT_EQ(names(), before) << c.error;
  }
}

TEST(RefreshSunspotTable, AnOldTableThatIsNoFileIsRefused) {
  const WorkingDirectory directory;
  ASSERT_EQ(::mkfifo("SUNSPOT.DAT", 0600), 0);
  EXPECT_EQ(FatalErrorOf([] { RefreshSunspotTable({ForecastSample}, "SUNSPOT.DAT"); }),
            "Cannot read file SUNSPOT.DAT: not a regular file");
  EXPECT_FALSE(std::filesystem::is_regular_file("SUNSPOT.DAT"));
}

}  // namespace
}  // namespace wavco
