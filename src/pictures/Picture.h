#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wavco {

// The two file formats a picture is written in, both drawn by the same code.
enum class PictureFormat { Png, Svg };
inline constexpr PictureFormat PictureFormats[] = {PictureFormat::Png, PictureFormat::Svg};

// "png" or "svg": the format as --format and a file's extension name it.
std::string_view PictureFormatName(PictureFormat format);

// A picture's size in pixels (SVG: user units of one pixel).
struct PictureSize {
  int width = 0;
  int height = 0;
};

// The smallest and largest picture side accepted: room for a plot of a few lines of text (a
// small picture leaves out its titles and keys), and a bound on the memory of an image
// (8000 x 8000 ARGB is 256 MB).
inline constexpr int MinimumPictureSide = 100;
inline constexpr int MaximumPictureSide = 8000;

// The smallest text of every picture, in pixels, at any size: the smallest that reads on a
// small screen from a few steps away.
inline constexpr double MinimumTextPx = 11;

// The format a file name asks for by its extension, ".png" or ".svg" in any case; none for any
// other name.
std::optional<PictureFormat> PictureFormatOfPath(std::string_view path);

// Why this program cannot draw pictures, one sentence for people that names what to install
// ("pictures need the package libcairo2 (libcairo.so.2: cannot open shared object file: No
// such file or directory)"), or none when it can. The wavco program draws through a module that
// needs Cairo, loaded at the first call and kept (a Cairo installed later counts from the next
// start); the commands ask before they compute a picture, so that a picture that cannot be
// drawn costs nothing. Safe to call from any thread.
std::optional<std::string> PicturesUnavailable();

// A size written "WIDTHxHEIGHT" (or with "X"), each side a whole number from MinimumPictureSide
// to MaximumPictureSide; none for anything else.
std::optional<PictureSize> ParsePictureSize(std::string_view text);

// "1000x600": the size as ParsePictureSize reads it.
std::string PictureSizeText(PictureSize size);

// Makes ready what drawing needs, the picture module where the drawing is one and the fonts, so
// that a thread can do it while the picture's numbers are still being computed. Safe beside a
// drawing on another thread; a failure is left for the drawing to report.
void PreparePictures();

}  // namespace wavco
