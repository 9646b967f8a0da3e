#include "charts/DiurnalChart.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ChartsFixture.h"
#include "charts/ChartAngles.h"
#include "console/NumberText.h"
#include "locations/Coordinates.h"
#include "model/Constants.h"
#include "model/Luf.h"
#include "model/Muf.h"
#include "model/PathGeometry.h"
#include "model/SolarPosition.h"

namespace wavco::test {
namespace {

const std::string Rule(72, '=');
const std::string ScaleRow =
    "               |=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|";
// The scale labels after a prefix: the digit 5 in column 26, 30 in columns 76 and 77.
std::string LabelsLine(const std::string& prefix) {
  return PadTo(prefix, 26) + "5         10        15        20        25        30";
}

struct HourValues {
  float lufMhz;
  float mufMhz;
};

// The model's LUF and MUF of the path for each hour at the settings' minute, computed the
// way the chart is documented to: receiver as end 1, one geometry, per hour the solar
// position, then LUF and MUF.
std::array<HourValues, 24> ModelHours(const CurrentPath& path, PredictionSettings settings) {
  const SpherePoint tx = RadiansOf(path.transmitter);
  const SpherePoint rx = RadiansOf(path.receiver);
  const PathGeometry geometry = ComputePathGeometry(rx.lat, rx.lon, tx.lat, tx.lon);
  std::array<HourValues, 24> hours{};
  for (int hour = 0; hour < 24; ++hour) {
    settings.hourUtc = static_cast<float>(hour);
    const SolarPosition sun = ComputeSolarPosition(settings);
    hours[hour] = {ComputeLuf(geometry, sun, settings.month), ComputeMuf(geometry, settings)};
  }
  return hours;
}

class DiurnalChartTest : public testing::Test {
 protected:
  PredictionSettings settings = JulySettings();
  const CurrentPath path{{"SAN ANTONIO", 29, 98}, {"LONDON", 51.5f, 0.1f}};
  ChartConsole device;

  std::string AzimuthLine() const {
    const SpherePoint tx = RadiansOf(path.transmitter);
    const SpherePoint rx = RadiansOf(path.receiver);
    const float bearing = GreatCircleInverse(tx.lat, tx.lon, rx.lat, rx.lon).bearing;
    const float azimuth = Store(std::nearbyint(Ext(bearing) * Ext(RadToDeg)));
    return PadTo("AZIMUTH:" + PlainNumberText(azimuth) + " degrees", 43) + "DISTANCE:" +
           PlainNumberText(PathDistanceNm(path.transmitter, path.receiver)) + " Nautical miles";
  }
};

TEST_F(DiurnalChartTest, TwoScreenPagesWithAWaitAfterEach) {
  device.terminal.PushLine("");
  device.terminal.PushLine("");
  ShowDiurnalChart(device.console, settings, path);

  const std::array<HourValues, 24> hours = ModelHours(path, settings);
  const std::vector<ShownScreen>& shown = device.terminal.Shown();
  ASSERT_EQ(shown.size(), 2u);  // one screen per wait, the prompt's first key
  EXPECT_EQ(device.terminal.PendingKeys(), 0u);
  EXPECT_EQ(device.terminal.Bells(), 2);
  EXPECT_TRUE(device.printer.Jobs().empty());
  EXPECT_TRUE(device.printer.OpenJob().empty());

  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    const ShownScreen& screen = shown[page];
    EXPECT_EQ(Row(screen, 1), Rule);
    EXPECT_EQ(Row(screen, 2), "                       DIURNAL SKYCALC/LUF CHART");
    EXPECT_EQ(Row(screen, 3), Rule);
    EXPECT_EQ(Row(screen, 4),
              "Date: 27 JUL 1988    JULIAN day: 209      Flux: 145      SSN: 100");
    EXPECT_EQ(Row(screen, 5), PadTo("FROM: SAN ANTONIO", 43) + "TO: LONDON");
    EXPECT_EQ(Row(screen, 6),
              "Latitude: 29N  Longitude: 98W             Latitude: 51.5N  Longitude: .10000W");
    EXPECT_EQ(Row(screen, 7), AzimuthLine());
    EXPECT_EQ(Row(screen, 8), "(MEGAHERTZ)");
    EXPECT_EQ(Row(screen, 9), LabelsLine("LUF  MUF UTC"));
    EXPECT_EQ(Row(screen, 10), "======== ===" + ScaleRow.substr(12));
    for (int row = 0; row < 12; ++row) {
      const int hour = 12 * page + row;
      const std::string text = screen.RowText(11 + row);
      EXPECT_EQ(text.substr(0, 16), UsingText("##.#", hours[hour].lufMhz) +
                                        UsingText(" ##.#", hours[hour].mufMhz) + " " +
                                        PadTo(PlainNumberText(static_cast<float>(hour)), 6) +
                                        "|")
          << "hour " << hour;
    }
    EXPECT_EQ(Row(screen, 23), ScaleRow);
    EXPECT_EQ(Row(screen, 24), "Press <RETURN> to continue.");
  }
  // The moment the main menu shows is back.
  EXPECT_EQ(settings.hourUtc, 14.0f);
  EXPECT_EQ(settings.minuteUtc, 30.0f);
}

TEST_F(DiurnalChartTest, EveryRowIsComputedAtTheMinuteSet) {
  // A minute that moves the sun and the ionosphere noticeably over the day.
  settings.minuteUtc = 59;
  device.terminal.PushLine("");
  device.terminal.PushLine("");
  ShowDiurnalChart(device.console, settings, path);

  const std::array<HourValues, 24> atMinute = ModelHours(path, settings);
  PredictionSettings onTheHour = settings;
  onTheHour.minuteUtc = 0;
  const std::array<HourValues, 24> atZero = ModelHours(path, onTheHour);
  int rowsThatTellTheMinute = 0;
  for (int hour = 0; hour < 24; ++hour) {
    const std::string row = device.terminal.Shown()[hour / 12].RowText(11 + hour % 12);
    const std::string numbers =
        UsingText("##.#", atMinute[hour].lufMhz) + UsingText(" ##.#", atMinute[hour].mufMhz);
    EXPECT_EQ(row.substr(0, 9), numbers) << "hour " << hour;
    if (numbers != UsingText("##.#", atZero[hour].lufMhz) +
                       UsingText(" ##.#", atZero[hour].mufMhz)) {
      ++rowsThatTellTheMinute;
    }
  }
  // Otherwise the check above could not tell the minute from the full hour.
  EXPECT_GT(rowsThatTellTheMinute, 0);
  EXPECT_EQ(settings.minuteUtc, 59.0f);
}

TEST_F(DiurnalChartTest, APageStaysOneSheetWhenAHeaderTextTakesMoreLines) {
  // A typed flux of 70.3 shows its 16 digits and pushes "SSN:" onto a line of its own; a very
  // long home name wraps too. The page still ends on line 66.
  settings.hardcopy = true;
  settings.solarFlux = 70.3f;
  CurrentPath longName = path;
  longName.transmitter.name = std::string(90, 'H');
  ShowDiurnalChart(device.console, settings, longName);
  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(Trimmed(lines[5]), std::string(57, ' ') + "SSN: 100");
  EXPECT_EQ(lines.back(), " ");
}

TEST_F(DiurnalChartTest, PrinterOutputIsOnePageOf66LinesAndTheScreenDoesNotWait) {
  settings.hardcopy = true;
  // No key is scripted: any wait throws ScriptExhausted.
  ShowDiurnalChart(device.console, settings, path);

  EXPECT_TRUE(device.terminal.Shown().empty());
  EXPECT_EQ(device.terminal.Bells(), 2);
  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;

  const std::vector<std::string> header(lines.begin(), lines.begin() + 13);
  const std::vector<std::string> expectedHeader = {
      Rule,
      "                       DIURNAL SKYCALC/LUF CHART",
      Rule,
      "",
      "Date: 27 JUL 1988    JULIAN day: 209      Flux: 145      SSN: 100",
      "",
      PadTo("FROM: SAN ANTONIO", 43) + "TO: LONDON",
      "Latitude: 29N  Longitude: 98W             Latitude: 51.5N  Longitude: .10000W",
      AzimuthLine(),
      "",
      "(MEGAHERTZ)",
      LabelsLine("LUF   MUF UTC"),
      "========= ===" + ScaleRow.substr(13),
  };
  for (std::size_t i = 0; i < header.size(); ++i) {
    EXPECT_EQ(Trimmed(header[i]), expectedHeader[i]) << "printed line " << i + 1;
  }

  const std::array<HourValues, 24> hours = ModelHours(path, settings);
  for (int hour = 0; hour < 24; ++hour) {
    // The printed MUF column shows what the bar was drawn to.
    const float printedMuf = hours[hour].mufMhz > 30 ? 30.0f : hours[hour].mufMhz;
    EXPECT_EQ(lines[13 + hour].substr(0, 16),
              UsingText("##.#", hours[hour].lufMhz) + UsingText("  ##.#", printedMuf) + " " +
                  PadTo(PlainNumberText(static_cast<float>(hour)), 5) + "|")
        << "hour " << hour;
  }
  EXPECT_EQ(lines[37],
            "               |=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=|=.=.=.=.=!");
  EXPECT_EQ(lines[38], LabelsLine("") + "  ");
  for (std::size_t i = 39; i < lines.size(); ++i) EXPECT_EQ(lines[i], " ") << "line " << i + 1;
  EXPECT_EQ(settings.hourUtc, 14.0f);
}

}  // namespace
}  // namespace wavco::test
