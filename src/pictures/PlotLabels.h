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
// picture is the same drawing, bigger.
struct PlotLayout {
  double scale = 1;
  double left = 0, right = 0, top = 0, bottom = 0;  // the plot area, inside its frame
  double topMhz = 30;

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
// frequency's (on a pale ground, above or below its line, at the left or else the right or
// the middle) and the current hour's (beside its line at the top, or else at the foot) inside
// the frame, whichever of their places keeps them apart; the bands' in the right margin, each
// beside its band or moved up (or down, near the top) as far as the one next to it needs.
struct PlotLabels {
  LabelBox frame;  // the frame of the plot area
  PlacedLabel frequency;
  PlacedLabel now;
  std::vector<PlacedLabel> bands;  // from the lowest band up, those within the frequency axis
};

// The labels of the plot as DrawPlot draws them, measured in the plot's font.
PlotLabels LayOutPlotLabels(const PlotPicture& plot);

}  // namespace wavco
