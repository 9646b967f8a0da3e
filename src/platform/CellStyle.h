#pragma once

namespace wavco {

// How a PC colour attribute (bits 0-3 foreground, 4-6 background, 7 blink) is drawn on a
// terminal with a given number of colours.
struct CellStyle {
  short foreground = 7;  // curses colour number
  short background = 0;  // curses colour number
  bool bold = false;     // stands in for the bright foregrounds 8-15 on an 8-colour terminal
  bool blink = false;
  bool reverse = false;  // stands in for a background on a terminal without colours
};

// The style of an attribute. With 16 colours or more the bright foregrounds are the curses
// colours 8-15; with 8 they are the dark ones in bold. Without colours (fewer than 8) the
// colour numbers are unused: a background other than black shows in reverse video and a
// bright foreground in bold.
CellStyle StyleForAttribute(unsigned char attribute, int colourCount);

// The curses colour number of a PC colour 0-15. The PC counts blue, green, red in the bits
// 0, 1, 2 where curses counts red, green, blue; colours 8-15 are the bright ones in both.
short CursesColourOfPc(int pcColour);

}  // namespace wavco
