#include "sunspots/SilsoFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FatalError.h"
#include "platform/FileStore.h"

namespace wavco {
namespace {

const std::string SamplesDir = WAVCO_SILSO_SAMPLES_DIR;
const std::string SmoothedSample = SamplesDir + "/SILSO_SN_ms_tot_V2.0_2016-2026.csv";
const std::string ForecastSample = SamplesDir + "/SILSO_KFprediCM_issued_2026-10.txt";

template <typename Parse>
std::string ErrorOf(Parse parse, const std::string& bytes) {
  try {
    parse(bytes, "f");
  } catch (const FatalError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ParseSmoothedSeries, SilsoSample) {
  const std::vector<SunspotMonthValue> months =
      ParseSmoothedSeries(ReadFileBytes(SmoothedSample), SmoothedSample);
  // 2016-03 to 2026-04 have smoothed numbers; the six months after them are -1.
  ASSERT_EQ(months.size(), 122u);
  EXPECT_EQ(months.front().month, (CalendarMonth{2016, 3}));
  EXPECT_EQ(months.front().sunspotNumber, 50);  // 50.4
  EXPECT_EQ(months.back().month, (CalendarMonth{2026, 4}));
  EXPECT_EQ(months.back().sunspotNumber, 89);  // 88.6
  int provisional = 0;
  for (const SunspotMonthValue& value : months) {
    EXPECT_EQ(value.origin, SunspotOrigin::Observed);
    provisional += value.provisional ? 1 : 0;
  }
  EXPECT_EQ(provisional, 4);  // 2026-01 to 2026-04
}

TEST(ParseSmoothedSeries, RoundsHalfAwayFromZeroFromTheDecimalText) {
  struct Case {
    const char* text;
    int rounded;
  };
  const Case cases[] = {{"24.5", 25}, {"24.49", 24}, {"2.45", 2},    {"0.5", 1},   {"0.4", 0},
                        {"7", 7},     {"0.0", 0},    {"999.4", 999}, {"+12.5", 13}};
  for (const Case& c : cases) {
    const auto months = ParseSmoothedSeries(std::string("2020;01;2020.042;") + c.text, "f");
    ASSERT_EQ(months.size(), 1u) << c.text;
    EXPECT_EQ(months[0].sunspotNumber, c.rounded) << c.text;
  }
}

TEST(ParseSmoothedSeries, SkipsCommentsBlankLinesAndMonthsWithoutANumber) {
  // A byte order mark, CR LF, a comment, a blank line, the series' first months without a
  // smoothed number and its last ones, a line without the optional fields.
  const std::string bytes =
      "\xEF\xBB\xBF# SN_ms_tot_V2.0\r\n"
      "1749;05;1749.371;  -1.0; -1.0;   -1;1\r\n"
      "1749;06;1749.453;  -1.0; -1.0;   -1;1\r\n"
      "\r\n"
      "1749;07;1749.538; 134.8;  7.0;   -1;1\r\n"
      "1749;08;1749.623;139.0\r\n"
      "1749;09;1749.707;  -1.0; -1.0;  31;0\r\n";
  const auto months = ParseSmoothedSeries(bytes, "f");
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(months[0].month, (CalendarMonth{1749, 7}));
  EXPECT_EQ(months[0].sunspotNumber, 135);
  EXPECT_EQ(months[1].sunspotNumber, 139);
  EXPECT_FALSE(months[1].provisional);
}

TEST(ParseSmoothedSeries, DamagedFilesNameTheLine) {
  const std::string good = "2020;01;2020.042;  1.8;  0.4;  855;1\n";
  struct Case {
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {good + "2020;02;2020.1",
       "f line 2: expected year;month;decimal date;smoothed number;... "
       "separated by ';'"},
      {"2020,01,2020.042,1.8\n",
       "f line 1: expected year;month;decimal date;smoothed number;... "
       "separated by ';'"},
      {"# header\n2020;13;2020.9;1.8;0.4;1;1\n", "f line 2: the month '13' is not 1 to 12"},
      {"20x0;01;2020.0;1.8;0.4;1;1\n", "f line 1: the year '20x0' is not a year"},
      {good + "2020;03;2020.2;2.0;0.4;1;1\n", "f line 2: 2020-03 does not follow 2020-01"},
      {good + good, "f line 2: 2020-01 does not follow 2020-01"},
      {good + "2020;02;2020.1;  n/a;0.4;1;1\n",
       "f line 2: the smoothed number 'n/a' is not a number"},
      {good + "2020;02;2020.1;  -2.0;0.4;1;1\n", "f line 2: the sunspot number -2.0 is negative"},
      {good + "2020;02;2020.1;999.5;0.4;1;1\n",
       "f line 2: the sunspot number 999.5 does not fit the table's three digits"},
      {good + "2020;02;2020.1;2.0;0.4;1;*\n", "f line 2: the definitive flag '*' is not 0 or 1"},
      {good + "2020;02;2020.1;-1.0;-1;1;1\n2020;03;2020.2;2.0;0.4;1;1\n",
       "f line 3: a smoothed number for 2020-03 after months without one"},
      {"# only a comment\n", "f: no month has a smoothed sunspot number"},
      {"2020;01;2020.042;-1.0;-1.0;1;0\n", "f: no month has a smoothed sunspot number"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(ParseSmoothedSeries, c.bytes), c.error) << c.bytes;
}

TEST(ParseSunspotForecast, SilsoSample) {
  const std::vector<SunspotMonthValue> months =
      ParseSunspotForecast(ReadFileBytes(ForecastSample), ForecastSample);
  ASSERT_EQ(months.size(), 18u);  // 2026-04 to 2027-09
  EXPECT_EQ(months.front().month, (CalendarMonth{2026, 4}));
  EXPECT_EQ(months.front().sunspotNumber, 95);  // 95.4
  EXPECT_EQ(months[1].sunspotNumber, 95);       // 94.9
  EXPECT_EQ(months.back().month, (CalendarMonth{2027, 9}));
  EXPECT_EQ(months.back().sunspotNumber, 67);  // 67.3
  for (const SunspotMonthValue& value : months) EXPECT_EQ(value.origin, SunspotOrigin::Forecast);
}

TEST(ParseSunspotForecast, DamagedFilesNameTheLine) {
  const std::string good = "2026 04  2026.292 :   95.4     0\n";
  struct Case {
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {good + "2026 05  2026.375    94.9     0\n",
       "f line 2: expected 'year month decimal-date : predicted-number uncertainty'"},
      {good + "2026 05  2026.375 :\n",
       "f line 2: expected 'year month decimal-date : predicted-number uncertainty'"},
      {good + "2026 00  2026.375 :  94.9  0\n", "f line 2: the month '00' is not 1 to 12"},
      {good + "2026 06  2026.458 :  94.0  0\n", "f line 2: 2026-06 does not follow 2026-04"},
      {good + "2026 05  2026.375 :  9x.9  0\n",
       "f line 2: the predicted number '9x.9' is not a number"},
      {good + "2026 05  2026.375 :  -4.9  0\n", "f line 2: the sunspot number -4.9 is negative"},
      {"\n# nothing\n", "f: no forecast month"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(ParseSunspotForecast, c.bytes), c.error) << c.bytes;
  }
}

TEST(DetectSilsoFile, ByTheFirstDataLine) {
  EXPECT_EQ(DetectSilsoFile(ReadFileBytes(SmoothedSample)), SilsoFileKind::Smoothed);
  EXPECT_EQ(DetectSilsoFile(ReadFileBytes(ForecastSample)), SilsoFileKind::Forecast);
  EXPECT_EQ(DetectSilsoFile("<!DOCTYPE html>\n<html>"), SilsoFileKind::Unknown);
  EXPECT_EQ(DetectSilsoFile(""), SilsoFileKind::Unknown);
}

}  // namespace
}  // namespace wavco
