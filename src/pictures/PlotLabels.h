#pragma once

#include <string>
#include <vector>

#include "pictures/PlotPicture.h"

namespace wavco {

// A rectangle of the plot in pixels, y down.
struct LabelBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Where the plot's parts go, in pixels; every length scales with the picture so that a large
// picture is the same drawing, bigger. A picture smaller than the one the plot is set for keeps
// its type at the sizes set (textScale 1) and leaves out, as it gets smaller, the title, the
// caption and key, the axes' titles and the bands' labels, and labels fewer hours and MHz.
struct PlotLayout {
  double scale = 1;                                 // of lines and gaps
  double textScale = 1;                             // of type (TextScaleOf)
  double left = 0, right = 0, top = 0, bottom = 0;  // the plot area, inside its frame
  double topMhz = 30;
  bool title = true;       // the path and the settings above the plot
  bool caption = true;     // the open hours and the key of the lines below it
  bool axisTitles = true;  // "UTC (hours)" and "frequency (MHz)"
  bool bandLabels = true;  // the bands' names in the right margin
  int hourStep = 3;        // hours between the labelled ticks
  int mhzStep = 5;         // MHz between the labelled ticks

  double X(double hours) const { return left + (right - left) * hours / 24; }
  double Y(double mhz) const { return bottom - (bottom - top) * mhz / topMhz; }
};

PlotLayout PlotLayoutOf(const PlotPicture& plot);

// A label placed on the plot: its text from x on the baseline, and the box it covers (its ink,
// or the pale ground it stands on).
struct PlacedLabel {
  std::string text;
  double x = 0;
  double baseline = 0;
  double sizePx = 0;
  bool bold = false;
  LabelBox box;
};

// The labels of the plot, none over another or over the frame of the plot area: the
// frequency's (above or below its line, at the left or else the right or the middle) and the
// current hour's (beside its line at the top, or else at the foot) inside the frame, each on
// an opaque ground, whichever of their places keeps them apart; the bands' in the right
// margin, each beside its band or moved up (or down, near the top) as far as the one next to
// it needs.
// A label that has no place clear of the others is left out (its shown false), and so is a
// band's label that would stand further from its band than its own height: the bands that keep
// theirs are those with room.
struct PlotLabels {
  LabelBox frame;  // the frame of the plot area
  PlacedLabel frequency;
  bool frequencyShown = true;
  PlacedLabel now;
  bool nowShown = true;
  std::vector<PlacedLabel> bands;  // from the lowest band up, those within the frequency axis
};

// The labels of the plot as DrawPlot draws them, measured in the plot's font.
PlotLabels LayOutPlotLabels(const PlotPicture& plot);

}  // namespace wavco
