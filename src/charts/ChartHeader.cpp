#include "charts/ChartHeader.h"

#include "charts/ChartWriter.h"

namespace wavco {

namespace {

constexpr int RuleLength = 72;
constexpr int TitleColumn = 24;

}  // namespace

void WriteTitleLines(ChartWriter& out, std::string_view title) {
  out.Repeat('=', RuleLength);
  out.NewLine();
  out.Tab(TitleColumn);
  out.Text(title);
  out.NewLine();
  out.Repeat('=', RuleLength);
  out.NewLine();
}

void WriteDateLine(ChartWriter& out, const PredictionSettings& settings) {
  out.Text("Date:");
  out.Number(settings.day);
  out.Text(settings.monthText);
  out.Number(settings.year);
  out.Text("   JULIAN day:");
  out.Number(settings.dayOfYear);
  out.Tab(HeaderRightColumn);
  out.Text("Flux:");
  out.Number(settings.solarFlux);
  out.Tab(HeaderSsnColumn);
  out.Text("SSN:");
  out.Number(settings.sunspotNumber);
  out.NewLine();
}

}  // namespace wavco
