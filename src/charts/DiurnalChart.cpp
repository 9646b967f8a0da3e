#include "charts/DiurnalChart.h"

#include <string_view>

#include "charts/ChartHeader.h"
#include "charts/ChartScale.h"
#include "charts/ChartWriter.h"
#include "charts/DiurnalRow.h"
#include "console/Console.h"
#include "locations/Coordinates.h"
#include "locations/PathPrediction.h"

namespace wavco {

namespace {

constexpr std::string_view Title = "DIURNAL SKYCALC/LUF CHART";
constexpr std::string_view Bell = "\x07";
constexpr std::string_view ContinuePrompt = "Press <RETURN> to continue.";
constexpr int LastHourOfFirstPage = 11;
// The printed page of 66 lines (PrinterPageLines): 13 header lines, 24 rows, the closing scale,
// the labels line and 27 blank lines. The first of the single blanks stands after the last label
// and ends the labels line.

// What the chart headers show about the path, computed once per chart.
struct PathHeader {
  const CurrentPath& path;
  PathCoordinateTexts coordinates;
  float azimuthDeg;
  float distanceNm;
};

// The lines both devices share below the date line: the coordinates and the azimuth and
// distance.
void WritePathLines(ChartWriter& out, const PathHeader& header) {
  out.Text("Latitude:");
  out.Text(header.coordinates.transmitterLatitude);
  out.Text("  Longitude:");
  out.Text(header.coordinates.transmitterLongitude);
  out.Tab(HeaderRightColumn);
  out.Text("Latitude:");
  out.Text(header.coordinates.receiverLatitude);
  out.Text("  Longitude:");
  out.Text(header.coordinates.receiverLongitude);
  out.NewLine();
  out.Text("AZIMUTH:");
  out.Number(header.azimuthDeg);
  out.Text("degrees");
  out.Tab(HeaderRightColumn);
  out.Text("DISTANCE:");
  out.Number(header.distanceNm);
  out.Text("Nautical miles");
  out.NewLine();
}

void WriteFromToLine(ChartWriter& out, const PathHeader& header, std::string_view gap) {
  out.Text("FROM: ");
  out.Text(header.path.transmitter.name);
  out.Text(gap);
  out.Tab(HeaderRightColumn);
  out.Text("TO: ");
  out.Text(header.path.receiver.name);
  out.NewLine();
}

// Ten screen lines. The labels line is not ended: the rule under it does not fit after the
// last label, so the line rule starts it on the next row.
void WriteScreenHeader(ChartWriter& out, const PredictionSettings& settings,
                       const PathHeader& header) {
  WriteTitleLines(out, Title);
  WriteDateLine(out, settings);
  WriteFromToLine(out, header, "   ");
  WritePathLines(out, header);
  out.Text("(MEGAHERTZ)");
  out.NewLine();
  out.Text("LUF  MUF UTC");
  WriteScaleLabels(out);
  out.Text("======== ===");
  WriteScaleLine(out, HeaderScale);
}

// Thirteen printed lines, with blank lines between the groups and the columns one wider.
void WritePrintedHeader(ChartWriter& out, const PredictionSettings& settings,
                        const PathHeader& header) {
  WriteTitleLines(out, Title);
  out.NewLine();
  WriteDateLine(out, settings);
  out.NewLine();
  WriteFromToLine(out, header, "    ");
  WritePathLines(out, header);
  out.NewLine();
  out.Text("(MEGAHERTZ)");
  out.NewLine();
  out.Text("LUF   MUF UTC");
  WriteScaleLabels(out);
  out.NewLine();
  out.Text("========= ===");
  WriteScaleLine(out, HeaderScale);
}

// The closing scale and its labels, then single blanks to the end of the 66-line page. The
// blanks are counted from the lines the job really holds: a header text too long for its line
// (a name of the configuration, a typed flux of 16 digits) takes one more, and the page must
// still end on line 66 so the next chart starts at the top of a sheet.
void WritePrintedClosing(ChartWriter& out, const Console& console) {
  WriteScaleLine(out, ClosingScale);
  WriteScaleLabels(out);
  do {
    out.Text(" ");
    out.NewLine();
  } while (console.PrinterLinesInJob() < PrinterPageLines);
}

}  // namespace

void ShowDiurnalChart(Console& console, const PredictionSettings& settings,
                      const CurrentPath& path) {
  ChartWriter screen(console, ChartDevice::Screen);
  ChartWriter printer(console, ChartDevice::Printer);
  console.ClearScreen();

  const PathDay day = PredictPathDay(settings, path.transmitter, path.receiver);
  const PathHeader header{path, FormatPathCoordinates(path.transmitter, path.receiver),
                          day.azimuthDeg, day.distanceNm};
  WriteScreenHeader(screen, settings, header);
  if (settings.hardcopy) WritePrintedHeader(printer, settings, header);

  for (int hour = 0; hour < HoursPerDay; ++hour) {
    DrawChartRow(console, settings.hardcopy, day.lufMhz[hour], day.mufMhz[hour],
                 static_cast<float>(hour));
    if (hour == LastHourOfFirstPage) {
      WriteScaleLine(screen, HeaderScale);
      console.PrintText(Bell);
      if (!settings.hardcopy) console.InputNumber(ContinuePrompt, false);
      console.ClearScreen();
      WriteScreenHeader(screen, settings, header);
    }
  }

  WriteScaleLine(screen, HeaderScale);
  if (settings.hardcopy) {
    WritePrintedClosing(printer, console);
    console.EndPrinterJob();
  }
  console.PrintText(Bell);
  if (!settings.hardcopy) console.InputNumber(ContinuePrompt, false);
  console.NewLine();
}

}  // namespace wavco
