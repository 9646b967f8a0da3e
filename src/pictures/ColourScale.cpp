#include "pictures/ColourScale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wavco {

namespace {

constexpr double ClosedWashGrey = 200;

struct Anchor {
  double red, green, blue;
};

// matplotlib's viridis colour map (Nathaniel Smith and Stefan van der Walt, CC0), its 256
// entries sampled at every 16th and the last; linear between them, which stays within about
// two 8-bit steps of the full table.
constexpr std::array<Anchor, 17> Viridis = {{
    {0.267004, 0.004874, 0.329415},
    {0.282327, 0.094955, 0.417331},
    {0.278826, 0.175490, 0.483397},
    {0.258965, 0.251537, 0.524736},
    {0.229739, 0.322361, 0.545706},
    {0.199430, 0.387607, 0.554642},
    {0.172719, 0.448791, 0.557885},
    {0.149039, 0.508051, 0.557250},
    {0.127568, 0.566949, 0.550556},
    {0.120638, 0.625828, 0.533488},
    {0.157851, 0.683765, 0.501686},
    {0.246070, 0.738910, 0.452024},
    {0.369214, 0.788888, 0.382914},
    {0.515992, 0.831158, 0.294279},
    {0.678489, 0.863742, 0.189503},
    {0.845561, 0.887322, 0.099702},
    {0.993248, 0.906157, 0.143936},
}};

// The table's positions: entry i of the full map sits at i / 255; the anchors at 16k / 255
// and the last at 1.
double AnchorPosition(std::size_t k) {
  return k + 1 == Viridis.size() ? 1.0 : 16.0 * static_cast<double>(k) / 255.0;
}

int Byte(double component) {
  return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

}  // namespace

Colour8 ViridisColour(double fraction) {
  if (std::isnan(fraction)) fraction = 0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  std::size_t k = 0;
  while (k + 2 < Viridis.size() && AnchorPosition(k + 1) < fraction) ++k;
  const double start = AnchorPosition(k);
  const double t = (fraction - start) / (AnchorPosition(k + 1) - start);
  const Anchor& a = Viridis[k];
  const Anchor& b = Viridis[k + 1];
  return {Byte(a.red + (b.red - a.red) * t), Byte(a.green + (b.green - a.green) * t),
          Byte(a.blue + (b.blue - a.blue) * t)};
}

double ColourRange::FractionOf(double mhz) const {
  if (!(highMhz > lowMhz)) return 0;
  return std::clamp((mhz - lowMhz) / (highMhz - lowMhz), 0.0, 1.0);
}

ColourRange RoundedColourRange(double lowestMhz, double highestMhz) {
  constexpr double Step = 5;
  constexpr double LeastWidth = 10;
  if (!std::isfinite(lowestMhz) || !std::isfinite(highestMhz) || highestMhz < lowestMhz) {
    return {0, 50};
  }
  double low = std::floor(lowestMhz / Step) * Step;
  double high = std::ceil(highestMhz / Step) * Step;
  while (high - low < LeastWidth) {
    // Widen on the side with less room to spare, keeping 0 as the floor and preferring not to
    // pass the model's greatest MUF of 50 MHz.
    if (low >= Step && (high >= 50 || lowestMhz - low <= high - highestMhz)) {
      low -= Step;
    } else {
      high += Step;
    }
  }
  return {low, high};
}

Colour8 ClosedColour(Colour8 colour) {
  const int grey = static_cast<int>(ClosedWashGrey);
  return ClosedColour(colour, {grey, grey, grey});
}

Colour8 ClosedColour(Colour8 colour, Colour8 wash) {
  // Two fifths of the colour over three fifths of the grey: far enough from the full colours
  // that the open region stands out, the night's shade reading plainly over it, with the
  // scale's order kept.
  const auto mix = [](int component, int grey) {
    return static_cast<int>(std::lround(component * 0.4 + grey * 0.6));
  };
  return {mix(colour.red, wash.red), mix(colour.green, wash.green), mix(colour.blue, wash.blue)};
}

}  // namespace wavco
