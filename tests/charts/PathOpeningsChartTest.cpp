#include "charts/PathOpeningsChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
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
const std::string TitleLine = "                       PATH OPENINGS CHART";

const Location London{"LONDON", 51.5f, 0.1f};
const Location Tokyo{"TOKYO", 35.7f, -139.7f};
const Location Sydney{"SYDNEY", -33.9f, -151.2f};
const std::vector<Location> TwelvePlaces = {
    London,
    Tokyo,
    Sydney,
    {"RIO DE JANEIRO", -22.9f, 43.2f},
    {"MOSCOW", 55.8f, -37.6f},
    {"HONOLULU", 21.3f, 157.9f},
    {"ANCHORAGE", 61.2f, 149.9f},
    {"CAPE TOWN", -33.9f, -18.4f},
    {"NEW YORK", 40.7f, 74.0f},
    {"BUENOS AIRES", -34.6f, 58.4f},
    {"NEW DELHI", 28.6f, -77.2f},
    {"REYKJAVIK", 64.1f, 21.9f},
};

struct ModelPath {
  float lufMhz;
  float mufMhz;
  float bearingRad;
};

// The model's view of the path from home to the receiver at the settings' moment.
ModelPath ComputeModelPath(const PredictionSettings& settings, const Location& receiver) {
  const SpherePoint home = RadiansOf(settings.home);
  const SpherePoint far = RadiansOf(receiver);
  const PathGeometry geometry = ComputePathGeometry(home.lat, home.lon, far.lat, far.lon);
  const SolarPosition sun = ComputeSolarPosition(settings);
  return {ComputeLuf(geometry, sun, settings.month), ComputeMuf(geometry, settings),
          geometry.bearing};
}

std::string ClosedLine(const Location& receiver) { return "PATH closed to  " + receiver.name; }

// The open-path line on the screen (printed: false) or on the printer.
std::string OpenLine(const PredictionSettings& settings, const Location& receiver, bool printed) {
  const float bearing = ComputeModelPath(settings, receiver).bearingRad;
  const float azimuth = Store(std::nearbyint(Ext(bearing) * Ext(RadToDeg)));
  return PadTo(PadTo("PATH open to " + receiver.name, 45) + (printed ? " AZIM. " : "AZIM. ") +
                   PlainNumberText(azimuth),
               printed ? 62 : 60) +
         "DIST. (NM) " + PlainNumberText(PathDistanceNm(settings.home, receiver));
}

std::string ExpectedPathLine(const PredictionSettings& settings, const Location& receiver,
                             bool printed) {
  const ModelPath path = ComputeModelPath(settings, receiver);
  const bool open = path.lufMhz <= settings.frequencyMhz && settings.frequencyMhz <= path.mufMhz;
  return open ? OpenLine(settings, receiver, printed) : ClosedLine(receiver);
}

class PathOpeningsChartTest : public testing::Test {
 protected:
  void SetList(const std::vector<Location>& places) {
    for (std::size_t i = 0; i < places.size(); ++i) paths.selectionList[i] = places[i];
    paths.selectionList[places.size()].name = "ZZZZ";
  }

  // Runs the chart with printer output off, answering its one prompt; the screen at the prompt.
  ShownScreen RunOnScreen() {
    device.terminal.PushLine("");
    ShowPathOpeningsChart(device.console, settings, paths);
    EXPECT_EQ(device.terminal.Shown().size(), 1u);
    EXPECT_EQ(device.terminal.PendingKeys(), 0u);
    return device.terminal.LastShown();
  }

  PredictionSettings settings = JulySettings();
  PathState paths;
  ChartConsole device;
};

TEST_F(PathOpeningsChartTest, EmptyListShowsTheMessageAndPrintsNothing) {
  settings.hardcopy = true;
  paths.selectionList[0].name = "ZZZZ";
  paths.currentPath = {{"ELSEWHERE", 10, 20}, London};
  const ShownScreen screen = RunOnScreen();

  const std::vector<std::string> expected = {
      Rule, TitleLine, Rule, "", ">> NO PATHS SELECTED <<", "", "", "PRESS <ENTER> TO CONTINUE ?"};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(Row(screen, row), expected[row - 1]) << row;
  EXPECT_EQ(screen.RowText(8).substr(0, 28), "PRESS <ENTER> TO CONTINUE ? ");
  EXPECT_TRUE(device.printer.Jobs().empty());
  EXPECT_TRUE(device.printer.OpenJob().empty());
  EXPECT_EQ(device.terminal.Bells(), 0);
  EXPECT_EQ(paths.currentPath.transmitter.name, "ELSEWHERE");
}

TEST_F(PathOpeningsChartTest, ScreenAndPrintedPage) {
  settings.hardcopy = true;
  // A frequency at London's MUF: that path is open, and the others are not all open.
  settings.frequencyMhz = ComputeModelPath(settings, London).mufMhz;
  SetList({London, Tokyo, Sydney});
  ASSERT_TRUE(ExpectedPathLine(settings, Tokyo, false) == ClosedLine(Tokyo) ||
              ExpectedPathLine(settings, Sydney, false) == ClosedLine(Sydney));
  const ShownScreen screen = RunOnScreen();

  const std::string dateLine =
      "Date: 27 JUL 1988    JULIAN day: 209      Flux: 145      SSN: 100";
  const std::string timeLine =
      "Time: 1430UTC    Frequency used: " + UsingText("##.###", settings.frequencyMhz) + " MHz";
  const std::string fromLine = "FROM: SAN ANTONIO              Latitude: 29N  Longitude: 98W";
  const std::vector<std::string> screenRows = {
      Rule,
      TitleLine,
      Rule,
      dateLine,
      timeLine,
      "",
      fromLine,
      "",
      OpenLine(settings, London, false),
      ExpectedPathLine(settings, Tokyo, false),
      ExpectedPathLine(settings, Sydney, false),
      "",
      "Press <RETURN> to continue.",
  };
  for (std::size_t row = 1; row <= screenRows.size(); ++row) {
    EXPECT_EQ(Row(screen, static_cast<int>(row)), screenRows[row - 1]) << "screen row " << row;
  }
  EXPECT_EQ(device.terminal.Bells(), 1);

  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  const std::vector<std::string> printed = {
      Rule, TitleLine, Rule, "", dateLine, timeLine, "", fromLine, "",
      OpenLine(settings, London, true), "",
      ExpectedPathLine(settings, Tokyo, true), "",
      ExpectedPathLine(settings, Sydney, true), "",
  };
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(Trimmed(lines[i]), printed[i]) << "printed line " << i + 1;
  }
  for (std::size_t i = printed.size(); i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], " ") << "printed line " << i + 1;
  }
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(PathOpeningsChartTest, BothEndsOfTheBandCountAsOpen) {
  const ModelPath london = ComputeModelPath(settings, London);
  ASSERT_LT(london.lufMhz, london.mufMhz) << "the case needs a path with a usable band";
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float frequencyMhz;
    bool open;
  } cases[] = {
      {london.lufMhz, true},
      {london.mufMhz, true},
      {std::nextafter(london.lufMhz, 0.0f), false},
      {std::nextafter(london.mufMhz, inf), false},
  };
  for (const auto& c : cases) {
    ChartConsole run;
    settings.frequencyMhz = c.frequencyMhz;
    SetList({London});
    run.terminal.PushLine("");
    ShowPathOpeningsChart(run.console, settings, paths);
    const std::string row = Row(run.terminal.LastShown(), 9);
    EXPECT_EQ(row, c.open ? OpenLine(settings, London, false) : ClosedLine(London))
        << "frequency " << PlainNumberText(c.frequencyMhz) << " with LUF "
        << PlainNumberText(london.lufMhz) << " and MUF " << PlainNumberText(london.mufMhz);
  }
}

TEST_F(PathOpeningsChartTest, TwelvePathsAndNothingBeyondTheTwelfth) {
  settings.hardcopy = true;
  settings.frequencyMhz = 21.3f;
  SetList(TwelvePlaces);
  // Entries past the twelfth without an end marker are never looked at.
  paths.selectionList[12] = {"BEYOND", 10, 10};
  paths.selectionList[13] = {"BEYOND", 20, 20};
  const ShownScreen screen = RunOnScreen();

  int closed = 0;
  for (int i = 0; i < 12; ++i) {
    const std::string expected = ExpectedPathLine(settings, TwelvePlaces[i], false);
    EXPECT_EQ(Row(screen, 9 + i), expected) << i;
    if (expected == ClosedLine(TwelvePlaces[i])) ++closed;
  }
  // Open and closed paths appear mixed, in list order.
  EXPECT_GT(closed, 0);
  EXPECT_LT(closed, 12);
  EXPECT_EQ(Row(screen, 21), "");
  EXPECT_EQ(Row(screen, 22), "Press <RETURN> to continue.");
  EXPECT_EQ(screen.Text().find("BEYOND"), std::string::npos);

  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  // 9 header lines and 2 per path, then 33 single blanks.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Trimmed(lines[9 + 2 * i]), ExpectedPathLine(settings, TwelvePlaces[i], true)) << i;
    EXPECT_EQ(lines[10 + 2 * i], "") << i;
  }
  for (std::size_t i = 33; i < 66; ++i) EXPECT_EQ(lines[i], " ") << "printed line " << i + 1;
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  // Without a selection made the path keeps what the loop left: home and the twelfth entry.
  EXPECT_EQ(paths.currentPath.transmitter.name, "SAN ANTONIO");
  EXPECT_EQ(paths.currentPath.receiver.name, "REYKJAVIK");
}

TEST_F(PathOpeningsChartTest, APageStaysOneSheetWhenAHeaderTextTakesMoreLines) {
  settings.hardcopy = true;
  settings.solarFlux = 70.3f;  // 16 digits: "SSN:" goes to a line of its own
  SetList(TwelvePlaces);
  RunOnScreen();
  ASSERT_EQ(device.printer.Jobs().size(), 1u);
  const std::vector<std::string> lines = RecordingPrinter::Lines(device.printer.Jobs()[0]);
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(Trimmed(lines[5]), std::string(57, ' ') + "SSN: 100");
  EXPECT_EQ(lines.back(), " ");
}

TEST_F(PathOpeningsChartTest, CurrentPathIsRestoredOnlyWhenASelectionWasMade) {
  const CurrentPath pointToPoint{{"POINT A", 10, 20}, {"POINT B", -5, -60}};
  for (const bool selectionMade : {true, false}) {
    ChartConsole run;
    SetList({London, Tokyo});
    paths.currentPath = pointToPoint;
    paths.pathSelectionMade = selectionMade;
    run.terminal.PushLine("");
    ShowPathOpeningsChart(run.console, settings, paths);
    SCOPED_TRACE(testing::Message() << "pathSelectionMade " << selectionMade);
    // Every path runs from home, whatever the current path was.
    EXPECT_EQ(Row(run.terminal.LastShown(), 7).substr(0, 17), "FROM: SAN ANTONIO");
    const CurrentPath& after = paths.currentPath;
    if (selectionMade) {
      EXPECT_EQ(after.transmitter.name, "POINT A");
      EXPECT_EQ(after.transmitter.latitude, 10.0f);
      EXPECT_EQ(after.transmitter.longitude, 20.0f);
      EXPECT_EQ(after.receiver.name, "POINT B");
      EXPECT_EQ(after.receiver.latitude, -5.0f);
      EXPECT_EQ(after.receiver.longitude, -60.0f);
    } else {
      EXPECT_EQ(after.transmitter.name, settings.home.name);
      EXPECT_EQ(after.transmitter.latitude, settings.home.latitude);
      EXPECT_EQ(after.transmitter.longitude, settings.home.longitude);
    }
  }
}

TEST_F(PathOpeningsChartTest, ReceiverDueNorthShowsAzimuth360) {
  const Location north{"DUE NORTH", 45, 98};
  settings.frequencyMhz = ComputeModelPath(settings, north).lufMhz;
  SetList({north});
  const ShownScreen screen = RunOnScreen();
  EXPECT_EQ(Row(screen, 9),
            PadTo(PadTo("PATH open to DUE NORTH", 45) + "AZIM.  360", 60) + "DIST. (NM) " +
                PlainNumberText(PathDistanceNm(settings.home, north)));
}

}  // namespace
}  // namespace wavco::test
