#include "pictures/Theme.h"

namespace wavco {

namespace {

constexpr Palette LightPalette{
    .background = {255, 255, 255},
    .ink = {34, 34, 34},
    .faintInk = {110, 110, 110},
    .gridLine = {222, 222, 222},
    .labelGround = {255, 255, 255},
    .muf = {214, 39, 40},
    .luf = {31, 119, 180},
    .window = {44, 160, 44},
    .windowAlpha = 0.22,
    .frequencyLine = {255, 127, 14},
    // The line's orange is too light for text on white (2.5 to 1); its label is a darker one.
    .frequencyText = {176, 78, 0},
    .bandLine = {118, 94, 150},
    .bandText = {118, 94, 150},
    .now = {80, 80, 80},
    .bandOpen = {44, 160, 44},
    .bandClosed = {232, 232, 232},
    .nowFrame = {20, 20, 20},
    .coast = {20, 20, 20},
    .closedWash = {200, 200, 200},
    .path = {255, 255, 255},
    .pathHalo = {20, 20, 20},
    .graticule = {255, 255, 255},
    .graticuleAlpha = 0.28,
};

// The dashboard's panel and its text colours.
constexpr Palette DarkPalette{
    .background = {21, 28, 37},
    .ink = {232, 238, 244},
    .faintInk = {164, 177, 191},
    .gridLine = {43, 54, 68},
    .labelGround = {21, 28, 37},
    .muf = {255, 110, 110},
    .luf = {100, 175, 255},
    .window = {60, 207, 122},
    .windowAlpha = 0.2,
    .frequencyLine = {255, 209, 102},
    .frequencyText = {255, 209, 102},
    .bandLine = {150, 130, 200},
    .bandText = {190, 170, 230},
    .now = {200, 205, 210},
    .bandOpen = {60, 207, 122},
    .bandClosed = {34, 44, 56},
    .nowFrame = {255, 209, 102},
    .coast = {12, 16, 22},
    .closedWash = {70, 78, 90},
    .path = {255, 209, 102},
    .pathHalo = {12, 16, 22},
    .graticule = {255, 255, 255},
    .graticuleAlpha = 0.22,
};

}  // namespace

std::optional<PictureTheme> PictureThemeNamed(std::string_view name) {
  for (const auto& [text, theme] : PictureThemeNames) {
    if (name == text) return theme;
  }
  return std::nullopt;
}

const Palette& PaletteOf(PictureTheme theme) {
  return theme == PictureTheme::Dark ? DarkPalette : LightPalette;
}

}  // namespace wavco
