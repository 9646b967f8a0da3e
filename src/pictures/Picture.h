#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wavco {

// The two file formats a picture is written in, both drawn by the same code.
enum class PictureFormat { Png, Svg };

// A picture's size in pixels (SVG: user units of one pixel).
struct PictureSize {
  int width = 0;
  int height = 0;
};

// The smallest and largest picture side accepted: room for the titles and legend, and a bound
// on the memory of an image (8000 x 8000 ARGB is 256 MB).
inline constexpr int MinimumPictureSide = 200;
inline constexpr int MaximumPictureSide = 8000;

// The format a file name asks for by its extension, ".png" or ".svg" in any case; none for any
// other name.
std::optional<PictureFormat> PictureFormatOfPath(std::string_view path);

// A size written "WIDTHxHEIGHT" (or with "X"), each side a whole number from MinimumPictureSide
// to MaximumPictureSide; none for anything else.
std::optional<PictureSize> ParsePictureSize(std::string_view text);

// Makes ready what drawing needs, the picture module where the drawing is one and the fonts, so
// that a thread can do it while the picture's numbers are still being computed. Safe beside a
// drawing on another thread; a failure is left for the drawing to report.
void PreparePictures();

}  // namespace wavco
