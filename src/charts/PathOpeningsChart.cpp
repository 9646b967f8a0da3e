#include "charts/PathOpeningsChart.h"

#include <optional>
#include <string_view>

#include "charts/ChartHeader.h"
#include "charts/ChartWriter.h"
#include "console/Console.h"
#include "locations/Coordinates.h"
#include "locations/PathPrediction.h"
#include "locations/PathSelections.h"
#include "model/SolarPosition.h"

namespace wavco {

namespace {

constexpr std::string_view Title = "PATH OPENINGS CHART";
constexpr std::string_view Bell = "\x07";

// The lines below the title that the screen and the printer share, each ended.
void WriteDateLines(ChartWriter& out, const PredictionSettings& settings) {
  WriteDateLine(out, settings);
  out.Text("Time: ");
  out.Text(settings.hourText);
  out.Text(settings.minuteText);
  out.Text("UTC    Frequency used: ");
  out.Using("##.###", settings.frequencyMhz);
  out.Text(" MHz");
  out.NewLine();
}

void WriteFromLine(ChartWriter& out, const Location& transmitter,
                   const PathCoordinateTexts& coordinates) {
  out.Text("FROM: ");
  out.Text(transmitter.name);
  out.Text("              Latitude:");
  out.Text(coordinates.transmitterLatitude);
  out.Text("  Longitude:");
  out.Text(coordinates.transmitterLongitude);
  out.NewLine();
}

// Where the screen and printed forms of an open path's line differ: the printed one has a
// blank before "AZIM." and its distance label at column 62 instead of 60.
struct PathLineLayout {
  std::string_view azimuthLabel;
  int distanceColumn;
};
constexpr int AzimuthColumn = 45;
constexpr PathLineLayout ScreenPathLine{"AZIM. ", 60};
constexpr PathLineLayout PrintedPathLine{" AZIM. ", 62};

// One path's line, ended: its azimuth and distance when it is open.
void WritePathLine(ChartWriter& out, const PathLineLayout& layout, const Location& receiver,
                   bool open, float azimuthDeg, float distanceNm) {
  if (open) {
    out.Text("PATH open to ");
    out.Text(receiver.name);
    out.Tab(AzimuthColumn);
    out.Text(layout.azimuthLabel);
    out.Number(azimuthDeg);
    out.Tab(layout.distanceColumn);
    out.Text("DIST. (NM) ");
    out.Number(distanceNm);
  } else {
    out.Text("PATH closed to  ");
    out.Text(receiver.name);
  }
  out.NewLine();
}

}  // namespace

void ShowPathOpeningsChart(Console& console, const PredictionSettings& settings, PathState& paths) {
  ChartWriter screen(console, ChartDevice::Screen);
  ChartWriter printer(console, ChartDevice::Printer);
  console.ClearScreen();
  WriteTitleLines(screen, Title);

  if (IsEndRecord(paths.selectionList[0].name)) {
    console.NewLine();
    console.PrintText(">> NO PATHS SELECTED <<");
    console.NewLine();
    console.NewLine();
    console.NewLine();
    console.InputField("PRESS <ENTER> TO CONTINUE ", true);
    return;
  }

  std::optional<CurrentPath> savedPath;
  if (paths.pathSelectionMade) savedPath = paths.currentPath;
  ResetTransmitterToHome(paths, settings.home);
  const Location& transmitter = paths.currentPath.transmitter;
  // Only the transmitter's texts are shown; the receiver here is whatever the path held.
  const PathCoordinateTexts coordinates =
      FormatPathCoordinates(transmitter, paths.currentPath.receiver);

  WriteDateLines(screen, settings);
  screen.NewLine();
  WriteFromLine(screen, transmitter, coordinates);
  screen.NewLine();
  if (settings.hardcopy) {
    WriteTitleLines(printer, Title);
    printer.NewLine();
    WriteDateLines(printer, settings);
    printer.NewLine();
    WriteFromLine(printer, transmitter, coordinates);
    printer.NewLine();
  }

  // One moment for every path.
  const SolarPosition sun = ComputeSolarPosition(settings);
  for (std::size_t entry = 0; entry < MaximumSelections; ++entry) {
    const Location& receiverEntry = paths.selectionList[entry];
    paths.currentPath.receiver = receiverEntry;
    if (IsEndRecord(receiverEntry.name)) break;
    const Location& receiver = paths.currentPath.receiver;
    const PathMoment moment = PredictPathMoment(settings, sun, transmitter, receiver);
    WritePathLine(screen, ScreenPathLine, receiver, moment.open, moment.azimuthDeg,
                  moment.distanceNm);
    if (settings.hardcopy) {
      WritePathLine(printer, PrintedPathLine, receiver, moment.open, moment.azimuthDeg,
                    moment.distanceNm);
      printer.NewLine();
    }
  }

  if (savedPath) paths.currentPath = *savedPath;
  if (settings.hardcopy) {
    // Counted from the lines the job really holds (9 + 2 per path when no text is too long
    // for its line), so the page ends on line 66 whatever the header took.
    while (console.PrinterLinesInJob() < PrinterPageLines) {
      printer.Text(" ");
      printer.NewLine();
    }
    console.EndPrinterJob();
  }
  console.PrintText(Bell);
  console.NewLine();
  console.InputNumber("Press <RETURN> to continue.", false);
  console.NewLine();
}

}  // namespace wavco
