#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "pictures/ColourScale.h"

namespace wavco {

// The two colour schemes of the pictures: dark ink on white, for print and light pages (the
// default), and light ink on the dashboard's dark panel, so that a picture on the wall screen
// is no white box on a dark page.
enum class PictureTheme { Light, Dark };

// Each theme by the name --theme and theme= give it, the default first.
inline constexpr std::pair<const char*, PictureTheme> PictureThemeNames[] = {
    {"light", PictureTheme::Light}, {"dark", PictureTheme::Dark}};

// The theme of a name of PictureThemeNames; none for any other name.
std::optional<PictureTheme> PictureThemeNamed(std::string_view name);

// Every colour the pictures draw with. Each text colour keeps a contrast of at least 4.5 to 1
// (WCAG AA for text of any size) with the ground it is drawn on: the background, or a label's
// own opaque ground where the label stands over a drawing.
struct Palette {
  Colour8 background;   // the picture's ground
  Colour8 ink;          // titles, axes, numbers and labels
  Colour8 faintInk;     // secondary text: the bands' edges
  Colour8 gridLine;     // the plot's grid
  Colour8 labelGround;  // the ground of a label over a drawing

  // The plot.
  Colour8 muf;
  Colour8 luf;
  Colour8 window;  // the usable window, drawn at windowAlpha
  double windowAlpha;
  Colour8 frequencyLine;  // the frequency's dashed line and its open hours' dots
  Colour8 frequencyText;  // the frequency's label
  Colour8 bandLine;
  Colour8 bandText;
  Colour8 now;  // the current hour's line and label

  // The band table.
  Colour8 bandOpen;
  Colour8 bandClosed;
  Colour8 nowFrame;

  // The map.
  Colour8 coast;
  Colour8 closedWash;  // the grey a closed cell's colour is washed towards
  Colour8 path;        // the great-circle path to the far end
  Colour8 pathHalo;
  Colour8 graticule;  // the graticule, spokes and rings, drawn at graticuleAlpha
  double graticuleAlpha;
};

const Palette& PaletteOf(PictureTheme theme);

}  // namespace wavco
