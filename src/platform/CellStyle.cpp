#include "platform/CellStyle.h"

#include <array>

namespace wavco {
namespace {

// PC black, blue, green, cyan, red, magenta, brown, grey as curses colour numbers (black 0,
// red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7).
constexpr std::array<short, 8> CursesOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

short CursesColourOfPc(int pcColour) {
  const short base = CursesOfPc[static_cast<unsigned>(pcColour) & 7u];
  return static_cast<short>((pcColour & 8) != 0 ? base + 8 : base);
}

CellStyle StyleForAttribute(unsigned char attribute, int colourCount) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = (foreground & 8) != 0;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  style.background = CursesColourOfPc(background);
  if (colourCount >= 16) {
    style.foreground = CursesColourOfPc(foreground);
  } else {
    style.foreground = CursesColourOfPc(foreground & 7);
    style.bold = bright;
  }
  if (colourCount < 8) style.reverse = background != 0;
  return style;
}

}  // namespace wavco
