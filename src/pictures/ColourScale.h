#pragma once

namespace wavco {

// An 8-bit colour, as a PNG pixel holds it.
struct Colour8 {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Colour8&) const = default;
};

// The viridis colour scale: dark blue-violet at 0 through teal and green to yellow at 1, of
// steadily rising lightness, so that its order reads the same to every eye, in grey and to
// the colour-blind. fraction: 0 to 1; values outside are held to the nearest end, NaN gives 0.
Colour8 ViridisColour(double fraction);

// The colour of a closed cell of the map: its scale colour washed out towards a light grey,
// so that the open region stands out in full colour while the MUF still reads beneath.
Colour8 ClosedColour(Colour8 colour);
// The same washed towards another grey (the dark theme's).
Colour8 ClosedColour(Colour8 colour, Colour8 wash);

// A range of the colour scale in MHz, and where a value falls on it.
struct ColourRange {
  double lowMhz = 0;
  double highMhz = 1;
  // 0 at lowMhz, 1 at highMhz, held within 0 to 1.
  double FractionOf(double mhz) const;
};

// The legend's range for the values from lowestMhz to highestMhz: whole multiples of 5 MHz
// around them, at least 10 MHz wide, so that the scale's ticks fall on round numbers and a
// nearly flat map still shows its small differences without pretending to large ones.
ColourRange RoundedColourRange(double lowestMhz, double highestMhz);

}  // namespace wavco
