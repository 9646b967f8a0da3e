#include "charts/DiurnalChart.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ChartsFixture.h"

namespace wavco::test {
namespace {

const std::string Rule(72, '=');
const std::string ScaleRow =
    "               |=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|";
// The scale labels after a prefix: the digit 5 in column 26, 30 in columns 76 and 77.
std::string LabelsLine(const std::string& prefix) {
  return PadTo(prefix, 26) + "5         10        15        20        25        30";
}

const Location SanAntonio{"SAN ANTONIO", 29, 98};
const Location NewYork{"NEW YORK", 40.7f, 74};
const Location London{"LONDON", 51.5f, 0.1f};
const Location BuenosAires{"BUENOS AIRES", -34.6f, 58.4f};

// The July settings moved to another date and minute of 1988.
PredictionSettings On(float month, float day, float dayOfYear, const char* monthText,
                      float minute) {
  PredictionSettings settings = JulySettings();
  settings.month = month;
  settings.day = day;
  settings.dayOfYear = dayOfYear;
  settings.monthText = monthText;
  settings.minuteUtc = minute;
  return settings;
}

// A whole chart for one path and date: rows 4 to 7 of both screen pages and the 24 hour rows,
// taken once from the program and checked by hand where the model's worked values overlap.
struct GoldenChart {
  const char* name;
  PredictionSettings settings;
  CurrentPath path;
  std::array<std::string, 4> headerRows;
  std::array<std::string, 24> hourRows;
};

// Reading a row: LUF and MUF in columns 1-9, the hour from 11, "|" at 16 for 0 MHz, the band
// from column 16 + 2 x (rounded LUF) to 16 + 2 x (rounded MUF, at most 30). The worked values
// take San Antonio as end 1; the chart's receiver-first order moves them by less than 0.001.
const GoldenChart GoldenCharts[] = {
    // San Antonio to New York on 15 June at the full hour, sunspot number 100: the worked MUF of
    // this path is about 19.49 MHz at 06:00 and 27.63 MHz at 18:00 (19.5 and 27.6 below).
    {"to New York in June",
     On(6, 15, 167, "JUN", 0),
     {SanAntonio, NewYork},
     {"Date: 15 JUN 1988    JULIAN day: 167      Flux: 145      SSN: 100",
      "FROM: SAN ANTONIO                         TO: NEW YORK",
      "Latitude: 29N  Longitude: 98W             Latitude: 40.70N  Longitude: 74W",
      "AZIMUTH: 53 degrees                       DISTANCE: 1368 Nautical miles"},
     {
         " 1.9 29.1  0   |   *******************************************************",
         " 1.0 28.8  1   | *********************************************************",
         " 1.0 28.2  2   | *******************************************************",
         " 1.0 26.4  3   | ***************************************************",
         " 1.0 23.7  4   | ***********************************************",
         " 1.0 21.5  5   | *****************************************",
         " 1.0 19.5  6   | *************************************",
         " 1.0 17.8  7   | ***********************************",
         " 1.0 16.4  8   | *******************************",
         " 1.0 15.2  9   | *****************************",
         " 1.0 15.1  10  | *****************************",
         " 1.4 16.9  11  | *********************************",
         " 2.1 19.3  12  |   ***********************************",
         " 2.7 21.4  13  |     *************************************",
         " 3.1 23.1  14  |     *****************************************",
         " 6.2 24.5  15  |           ***************************************",
         " 6.6 25.8  16  |             ***************************************",
         " 6.8 26.8  17  |             *****************************************",
         " 6.8 27.6  18  |             *******************************************",
         " 6.7 28.3  19  |             *******************************************",
         " 6.5 28.8  20  |           ***********************************************",
         " 3.3 29.1  21  |     *****************************************************",
         " 3.0 29.3  22  |     *****************************************************",
         " 2.5 29.3  23  |   *******************************************************",
     }},
    // San Antonio to London on day 268 at minute 1: the worked LUF of this path is about
    // 10.1 MHz at hour 18. The azimuth is the bearing from the transmitter, north-east.
    {"to London in September",
     On(9, 24, 268, "SEP", 1),
     {SanAntonio, London},
     {"Date: 24 SEP 1988    JULIAN day: 268      Flux: 145      SSN: 100",
      "FROM: SAN ANTONIO                         TO: LONDON",
      "Latitude: 29N  Longitude: 98W             Latitude: 51.5N  Longitude: .10000W",
      "AZIMUTH: 40 degrees                       DISTANCE: 4336 Nautical miles"},
     {
         " 1.3 10.7  0   | *********************",
         " 1.2 10.3  1   | *******************",
         " 1.2 10.1  2   | *******************",
         " 1.2  9.9  3   | *******************",
         " 1.2  9.7  4   | *******************",
         " 1.2  9.6  5   | *******************",
         " 1.0 10.0  6   | *******************",
         " 2.5  9.9  7   |   *****************",
         " 3.7  9.9  8   |       *************",
         " 4.5 12.5  9   |         *****************",
         " 6.0 12.1  10  |           *************",
         " 7.4 15.9  11  |             *******************",
         " 8.6 21.8  12  |                 ***************************",
         " 9.4 22.7  13  |                 *****************************",
         " 9.9 23.3  14  |                   ***************************",
         "10.1 23.5  15  |                   ***************************",
         "10.0 23.0  16  |                   ***************************",
         "10.7 22.2  17  |                     ***********************",
         "10.1 21.1  18  |                   ***********************",
         " 9.1 19.5  19  |                 ***********************",
         " 6.6 17.0  20  |             *********************",
         " 5.2 12.3  21  |         ***************",
         " 3.2 11.6  22  |     *******************",
         " 1.8 11.1  23  |   *******************",
     }},
    // San Antonio to Buenos Aires on 27 July, every row at minute 30 (the rows at the full hour
    // differ). The chart takes the receiver as end 1 of the path: at hour 17 the MUF is
    // 32.2499962 MHz so, and 32.2501526 MHz with the ends the other way round, which would
    // show 32.3. MUFs above 30 draw the band to column 76.
    {"to Buenos Aires in July",
     JulySettings(),
     {SanAntonio, BuenosAires},
     {"Date: 27 JUL 1988    JULIAN day: 209      Flux: 145      SSN: 100",
      "FROM: SAN ANTONIO                         TO: BUENOS AIRES",
      "Latitude: 29N  Longitude: 98W             Latitude: 34.59S  Longitude: 58.400W",
      "AZIMUTH: 147 degrees                      DISTANCE: 4426 Nautical miles"},
     {
         " 1.8 21.4  0   |   ***************************************",
         " 1.0 19.8  1   | ***************************************",
         " 1.2 18.4  2   | ***********************************",
         " 1.2 17.3  3   | *********************************",
         " 1.2 16.4  4   | *******************************",
         " 1.2 15.6  5   | *******************************",
         " 1.2 15.0  6   | *****************************",
         " 1.2 14.5  7   | ***************************",
         " 1.2 14.1  8   | ***************************",
         " 1.2 13.8  9   | ***************************",
         " 1.0 15.6  10  | *******************************",
         " 3.6 17.4  11  |       ***************************",
         " 5.8 21.2  12  |           *******************************",
         " 7.0 24.3  13  |             ***********************************",
         " 7.8 26.8  14  |               ***************************************",
         "11.1 29.0  15  |                     *************************************",
         "11.5 30.8  16  |                     ***************************************",
         "11.6 32.2  17  |                       *************************************",
         "11.3 33.5  18  |                     ***************************************",
         "10.8 34.4  19  |                     ***************************************",
         " 8.4 34.8  20  |               *********************************************",
         " 5.8 32.2  21  |           *************************************************",
         " 4.4 28.1  22  |       *************************************************",
         " 2.9 23.3  23  |     *****************************************",
     }},
};

TEST(DiurnalChartTest, GoldenChartsOnTwoScreenPagesWithAWaitAfterEach) {
  for (const GoldenChart& golden : GoldenCharts) {
    SCOPED_TRACE(golden.name);
    ScriptedConsole device;
    PredictionSettings settings = golden.settings;
    device.terminal.PushLine("");
    device.terminal.PushLine("");
    ShowDiurnalChart(device.console, settings, golden.path);

    const std::vector<ShownScreen>& shown = device.terminal.Shown();
    ASSERT_EQ(shown.size(), 2u);  // one screen per wait, the prompt's first key
    EXPECT_EQ(device.terminal.PendingKeys(), 0u);
    EXPECT_EQ(device.terminal.Bells(), 2);
    EXPECT_TRUE(device.printer.Jobs().empty());
    EXPECT_TRUE(device.printer.OpenJob().empty());
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(testing::Message() << "page " << page + 1);
      const ShownScreen& screen = shown[page];
      EXPECT_EQ(TrimmedRow(screen, 1), Rule);
      EXPECT_EQ(TrimmedRow(screen, 2), "                       DIURNAL SKYCALC/LUF CHART");
      EXPECT_EQ(TrimmedRow(screen, 3), Rule);
      for (int row = 4; row <= 7; ++row) {
        EXPECT_EQ(TrimmedRow(screen, row), golden.headerRows[row - 4]);
      }
      EXPECT_EQ(TrimmedRow(screen, 8), "(MEGAHERTZ)");
      EXPECT_EQ(TrimmedRow(screen, 9), LabelsLine("LUF  MUF UTC"));
      EXPECT_EQ(TrimmedRow(screen, 10), "======== ===" + ScaleRow.substr(12));
      for (int row = 0; row < 12; ++row) {
        const int hour = 12 * page + row;
        EXPECT_EQ(TrimmedRow(screen, 11 + row), golden.hourRows[hour]) << "hour " << hour;
      }
      EXPECT_EQ(TrimmedRow(screen, 23), ScaleRow);
      EXPECT_EQ(TrimmedRow(screen, 24), "Press <RETURN> to continue.");
    }
    // The moment the main menu shows is back.
    EXPECT_EQ(settings.hourUtc, golden.settings.hourUtc);
    EXPECT_EQ(settings.minuteUtc, golden.settings.minuteUtc);
  }
}

TEST(DiurnalChartTest, APageStaysOneSheetWhenAHeaderTextTakesMoreLines) {
  // A typed flux of 70.3 shows its 16 digits and pushes "SSN:" onto a line of its own; a very
  // long home name wraps too. The page still ends on line 66.
  ScriptedConsole device;
  PredictionSettings settings = JulySettings();
  settings.hardcopy = true;
  settings.solarFlux = 70.3f;
  ShowDiurnalChart(device.console, settings, {{std::string(90, 'H'), 29, 98}, London});
  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(Trimmed(lines[5]), std::string(57, ' ') + "SSN: 100");
  EXPECT_EQ(lines.back(), " ");
}

TEST(DiurnalChartTest, PrinterOutputIsOnePageOf66LinesAndTheScreenDoesNotWait) {
  ScriptedConsole device;
  PredictionSettings settings = JulySettings();
  settings.hardcopy = true;
  // No key is scripted: any wait throws ScriptExhausted.
  ShowDiurnalChart(device.console, settings, {SanAntonio, BuenosAires});

  EXPECT_TRUE(device.terminal.Shown().empty());
  EXPECT_EQ(device.terminal.Bells(), 2);
  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;

  // The chart to Buenos Aires above, one column wider, with the hour from column 12; a MUF
  // above 30 is printed as the 30.0 its band was drawn to.
  const std::vector<std::string> expected = {
      Rule,
      "                       DIURNAL SKYCALC/LUF CHART",
      Rule,
      "",
      "Date: 27 JUL 1988    JULIAN day: 209      Flux: 145      SSN: 100",
      "",
      "FROM: SAN ANTONIO                         TO: BUENOS AIRES",
      "Latitude: 29N  Longitude: 98W             Latitude: 34.59S  Longitude: 58.400W",
      "AZIMUTH: 147 degrees                      DISTANCE: 4426 Nautical miles",
      "",
      "(MEGAHERTZ)",
      LabelsLine("LUF   MUF UTC"),
      "========= ===" + ScaleRow.substr(13),
      " 1.8  21.4  0  |   ***************************************",
      " 1.0  19.8  1  | ***************************************",
      " 1.2  18.4  2  | ***********************************",
      " 1.2  17.3  3  | *********************************",
      " 1.2  16.4  4  | *******************************",
      " 1.2  15.6  5  | *******************************",
      " 1.2  15.0  6  | *****************************",
      " 1.2  14.5  7  | ***************************",
      " 1.2  14.1  8  | ***************************",
      " 1.2  13.8  9  | ***************************",
      " 1.0  15.6  10 | *******************************",
      " 3.6  17.4  11 |       ***************************",
      " 5.8  21.2  12 |           *******************************",
      " 7.0  24.3  13 |             ***********************************",
      " 7.8  26.8  14 |               ***************************************",
      "11.1  29.0  15 |                     *************************************",
      "11.5  30.0  16 |                     ***************************************",
      "11.6  30.0  17 |                       *************************************",
      "11.3  30.0  18 |                     ***************************************",
      "10.8  30.0  19 |                     ***************************************",
      " 8.4  30.0  20 |               *********************************************",
      " 5.8  30.0  21 |           *************************************************",
      " 4.4  28.1  22 |       *************************************************",
      " 2.9  23.3  23 |     *****************************************",
      "               |=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=!",
      LabelsLine(""),
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Trimmed(lines[i]), expected[i]) << "printed line " << i + 1;
  }
  EXPECT_EQ(lines[38], LabelsLine("") + "  ");
  for (std::size_t i = 39; i < lines.size(); ++i) EXPECT_EQ(lines[i], " ") << "line " << i + 1;
  EXPECT_EQ(settings.hourUtc, 14.0f);
}

}  // namespace
}  // namespace wavco::test
