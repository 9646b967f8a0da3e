// wavco sunspots and wavco sunspots import, run in-process on a temporary data directory.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/FileStore.h"
#include "questions/JsonOutput.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

const std::string SamplesDir = WAVCO_SILSO_SAMPLES_DIR;
const std::string SmoothedSample = SamplesDir + "/SILSO_SN_ms_tot_V2.0_2016-2026.csv";
const std::string ForecastSample = SamplesDir + "/SILSO_KFprediCM_issued_2026-10.txt";

struct WavcoRun {
  int status;
  std::string out;
  std::string err;
};

WavcoRun Wavco(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunWavco(arguments, {out, err, {{2026, 12, 22}, {6, 5}}});
  return {status, out.str(), err.str()};
}

TEST(SunspotsCommand, TheNumberADateGetsInEachForm) {
  const WorkingDirectory directory;
  directory.CopyShippedData();
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      // Today, from the run's clock.
      {{"sunspots"},
       "SUNSPOT.DAT: 99 months, 2019-07 to 2027-09\n"
       "2026-12-22: sunspot number 82, solar flux 129 (from the table)\n"},
      {{"sunspots", "--date", "2019-07"},
       "SUNSPOT.DAT: 99 months, 2019-07 to 2027-09\n"
       "2019-07-01: sunspot number 4, solar flux 67 (from the table)\n"},
      {{"sunspots", "--date", "2027-09-30", "--format", "csv"},
       "date,sunspot_number,solar_flux,sunspot_source,first_month,last_month,month_count,"
       "missing_months\r\n"
       "2027-09-30,67,117,table,2019-07,2027-09,99,0\r\n"},
  };
  for (const Case& c : cases) {
    const WavcoRun run = Wavco(c.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(SunspotsCommand, AMonthPastTheTableGetsItsEndValueAndAWarning) {
  const WorkingDirectory directory;
  directory.CopyShippedData();
  const WavcoRun run = Wavco({"sunspots", "--date", "2027-10-01", "--format", "json"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "wavco: warning: the sunspot table has no number for 2027-10; using 100, as wavcopre "
            "does. Give --ssn N or --flux F, or refresh the table with 'wavco sunspots import'\n");
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["sunspot_number"], 100);
  EXPECT_EQ(document["solar_flux"], 145);
  EXPECT_EQ(document["sunspot_source"], "past-table");
  EXPECT_EQ(document["first_month"], "2019-07");
  EXPECT_EQ(document["last_month"], "2027-09");
  ASSERT_EQ(document["months"].size(), 99u);
  EXPECT_EQ(document["months"][98],
            (nlohmann::json{{"month", "2027-09"}, {"sunspot_number", 67}, {"record", 99}}));
}

// A table edited by hand: out of order, a hole, a record that is no month, no end record.
TEST(SunspotsCommand, WhatAHandEditedTableHolds) {
  const WorkingDirectory directory;
  directory.Write("SUNSPOT.DAT", "2603  94\r\n2601 104\r\nNOTE\r\n2605  95\r\n");
  const WavcoRun run = Wavco({"sunspots", "--date", "2026-04", "--months"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "SUNSPOT.DAT: 3 months, 2026-01 to 2026-05\n"
            "  missing: 2026-02, 2026-04\n"
            "  1 record before the end that no month is looked up by\n"
            "  no end record (ZZZZ) in the first 100 records\n"
            "2026-04-01: sunspot number 0, solar flux 64 (not in the table)\n"
            "\n"
            "year   Jan  Feb  Mar  Apr  May  Jun  Jul  Aug  Sep  Oct  Nov  Dec\n"
            "2026   104        94        95\n");
  EXPECT_NE(run.err.find("no number for 2026-04; using 0,"), std::string::npos);
}

TEST(SunspotsCommand, ErrorsAndTheirStatus) {
  const WorkingDirectory directory;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"sunspots", "--data", "."},
       1,
       "wavco: Cannot open file ./SUNSPOT.DAT: No such file or directory\n"},
      {{"sunspots", "--date", "2027-13"},
       2,
       "wavco: --date: \"2027-13\" has no month 13\nsee 'wavco --help'\n"},
      {{"sunspots", "--format", "xml"},
       2,
       "wavco: --format: \"xml\" is not text, csv or json\nsee 'wavco --help'\n"},
      {{"sunspots", "import"}, 2, "wavco: FILE is required\nsee 'wavco --help'\n"},
      {{"sunspots", "import", "a", "b", "c"},
       2,
       "wavco: sunspots import takes one or two files (the smoothed series and the forecast), "
       "not 3\nsee 'wavco --help'\n"},
  };
  for (const Case& c : cases) {
    const WavcoRun run = Wavco(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments.back();
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(run.out, "");
  }
}

TEST(SunspotsImport, ReplacesTheTableAndSaysWhatChanged) {
  const WorkingDirectory directory;
  directory.CopyShippedData();
  const std::string shipped = directory.Read("SUNSPOT.DAT");
  directory.Write("KFprediCM.txt",
                  "2027 08  2027.625 :   69.3  13.0\n"
                  "2027 09  2027.708 :   66.2  13.1\n"
                  "2027 10  2027.792 :   64.8  13.2\n");
  const WavcoRun run = Wavco({"sunspots", "import", "KFprediCM.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "SUNSPOT.DAT: 99 months, 2019-08 to 2027-10, replaced\n"
            "  forecast:  2027-08 to 2027-10 (3 months)\n"
            "  old table: 2019-08 to 2027-07 (96 months)\n"
            "  added 1: 2027-10\n"
            "  changed 1: 2027-09 67->66\n"
            "  dropped 1: 2019-07\n");
  const std::string table = directory.Read("SUNSPOT.DAT");
  EXPECT_EQ(table,
            shipped.substr(10, shipped.size() - 30) + "2709  66\r\n2710  65\r\nZZZZ   0\r\n");

  // The same files again change nothing, and JSON says so.
  const WavcoRun again = Wavco({"sunspots", "import", "KFprediCM.txt", "--format", "json"});
  EXPECT_EQ(again.status, 0);
  const nlohmann::json document = nlohmann::json::parse(again.out);
  EXPECT_EQ(document["written"], false);
  EXPECT_EQ(document["month_count"], 99);
  EXPECT_EQ(document["added"], nlohmann::json::array());
  EXPECT_EQ(document["months"][98], (nlohmann::json{{"month", "2027-10"},
                                                    {"sunspot_number", 65},
                                                    {"source", "forecast"},
                                                    {"provisional", false}}));
  EXPECT_EQ(directory.Read("SUNSPOT.DAT"), table);
}

TEST(SunspotsImport, ShippedSourcesInCsv) {
  const WorkingDirectory directory;
  const WavcoRun run = Wavco(
      {"sunspots", "import", SmoothedSample, ForecastSample, "--format", "csv", "--data", "."});
  EXPECT_EQ(run.status, 0);
  std::istringstream rows(run.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0], "month,sunspot_number,source,provisional,change,old_sunspot_number\r");
  EXPECT_EQ(lines[82], "2026-04,89,observed,true,added,\r");
  EXPECT_EQ(lines[83], "2026-05,95,forecast,false,added,\r");
  EXPECT_EQ(directory.Read("SUNSPOT.DAT"),
            ReadFileBytes(std::string(WAVCO_SHIPPED_DATA_DIR) + "/SUNSPOT.DAT"));
}

TEST(SunspotsImport, ADamagedFileChangesNothing) {
  const WorkingDirectory directory;
  directory.CopyShippedData();
  const std::string shipped = directory.Read("SUNSPOT.DAT");
  directory.Write("SN_ms_tot_V2.0.csv", "2026;03;2026.204;  94.4; 15.4; 1308;0\n2026;04;2026.2");
  const WavcoRun run = Wavco({"sunspots", "import", "SN_ms_tot_V2.0.csv", ForecastSample});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "wavco: SN_ms_tot_V2.0.csv line 2: the file ends inside this line (cut off?): "
            "expected year;month;decimal date;smoothed number;standard deviation;observations;"
            "definitive flag separated by ';'\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(directory.Read("SUNSPOT.DAT"), shipped);
}

// A series of the given months, each with the number 50.
std::string SeriesOf(int firstYear, int lastYear) {
  std::string text;
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      text += std::to_string(year) + (month < 10 ? ";0" : ";") + std::to_string(month) +
              ";0;  50.0;  1.0;  900;1\n";
    }
  }
  return text;
}

// The table's keys have two-digit years; months of other years than those a date can have
// would be looked up a century away, so they are left out and named.
TEST(SunspotsImport, MonthsOutsideTheTablesYearsAreLeftOut) {
  struct Case {
    int firstYear;
    int lastYear;
    int status;
    std::string summary;  // the lines after the first, or the report
    std::string firstMonth;
    std::string lastMonth;
  };
  const Case cases[] = {
      {2062, 2071, 0,
       "  observed:  2062-01 to 2068-12 (84 months)\n"
       "  left out 36, outside 1969 to 2068: 2069-01 to 2071-12\n"
       "  added 84: 2062-01 to 2068-12\n",
       "2062-01", "2068-12"},
      // Only the months the table would reach back to are named.
      {1950, 1972, 0,
       "  observed:  1969-01 to 1972-12 (48 months)\n"
       "  left out 51, outside 1969 to 2068: 1964-10 to 1968-12\n"
       "  added 48: 1969-01 to 1972-12\n",
       "1969-01", "1972-12"},
      {2069, 2070, 1,
       "wavco: SN_ms_tot_V2.0.csv: no month of 1969 to 2068, the years the table's two-digit "
       "keys stand for\n",
       "", ""},
  };
  for (const Case& c : cases) {
    const WorkingDirectory directory;
    directory.Write("SUNSPOT.DAT", "ZZZZ   0\r\n");
    directory.Write("SN_ms_tot_V2.0.csv", SeriesOf(c.firstYear, c.lastYear));
    const WavcoRun run = Wavco({"sunspots", "import", "SN_ms_tot_V2.0.csv"});
    EXPECT_EQ(run.status, c.status) << c.firstYear;
    if (c.status != 0) {
      EXPECT_EQ(run.err, c.summary);
      EXPECT_EQ(directory.Read("SUNSPOT.DAT"), "ZZZZ   0\r\n");
      continue;
    }
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), c.summary);
    const WavcoRun shown = Wavco({"sunspots", "--date", c.lastMonth, "--format", "json"});
    const nlohmann::json document = nlohmann::json::parse(shown.out);
    EXPECT_EQ(document["first_month"], c.firstMonth);
    EXPECT_EQ(document["last_month"], c.lastMonth);
    EXPECT_EQ(document["sunspot_source"], "table");
  }
}

// A download cut at any byte of its last two lines: a line cut short of its fields is refused
// as cut off, and the table keeps its numbers whatever the cut. The shipped table is what the
// samples make, so a whole line lost at a line end takes the old table's number, the same.
TEST(SunspotsImport, ACutOffDownloadChangesNothing) {
  const WorkingDirectory directory;
  directory.CopyShippedData();
  const std::string shipped = directory.Read("SUNSPOT.DAT");
  const std::string series = ReadFileBytes(SmoothedSample);
  const std::string lastObserved = "2026;04;2026.286;  88.6; 15.0; 1345;0\n";
  ASSERT_NE(series.find(lastObserved), std::string::npos);
  struct Case {
    std::string name;
    std::string bytes;
    // The other file of the import: the forecast alone would override the observed months.
    std::string other;
    // Where in a line a cut still leaves all the numbers the line must have.
    std::size_t (*wholeFrom)(std::string_view line);
  };
  const auto lineEnd = [](std::string_view line) { return line.size(); };
  const auto inLastWord = [](std::string_view line) { return line.find_last_of(' ') + 2; };
  const Case cases[] = {
      {"SN_ms_tot_V2.0.csv", series, "", lineEnd},
      // A series downloaded before its last months had their -1 lines.
      {"SN_ms_tot_V2.0.csv", series.substr(0, series.find(lastObserved) + lastObserved.size()), "",
       lineEnd},
      // The forecast ends without a line end; a cut inside its uncertainty, the
      // last word, leaves the table's number whole.
      {"KFprediCM.txt", ReadFileBytes(ForecastSample), SmoothedSample, inLastWord},
  };
  for (const Case& c : cases) {
    std::string_view text = c.bytes;
    if (text.ends_with('\n')) text.remove_suffix(1);
    const std::size_t lastStart = text.rfind('\n') + 1;
    const std::size_t start = text.rfind('\n', lastStart - 2) + 1;
    for (std::size_t cut = start; cut <= c.bytes.size(); ++cut) {
      const std::size_t lineStart = cut > lastStart ? lastStart : start;
      const std::string_view line = text.substr(lineStart, text.find('\n', lineStart) - lineStart);
      const std::size_t inLine = cut - lineStart;
      const bool whole = inLine == 0 || inLine >= c.wholeFrom(line);
      directory.Write(c.name, c.bytes.substr(0, cut));
      std::vector<std::string> arguments{"sunspots", "import", c.name};
      if (!c.other.empty()) arguments.push_back(c.other);
      const WavcoRun run = Wavco(arguments);
      const std::string where = c.name + " cut to " + c.bytes.substr(lineStart, inLine);
      EXPECT_EQ(directory.Read("SUNSPOT.DAT"), shipped) << where;
      if (whole) {
        EXPECT_EQ(run.status, 0) << where << run.err;
      } else {
        EXPECT_EQ(run.status, 1) << where;
        EXPECT_NE(run.err.find("(cut off?)"), std::string::npos) << where << run.err;
      }
    }
  }
}

}  // namespace
}  // namespace wavco
