#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/ColourScale.h"
#include "pictures/DrawnText.h"
#include "pictures/Picture.h"

namespace wavco {

// What the plot and the map share to draw with Cairo. Only the pictures' own sources include
// this header.

// Draws a picture with draw() on a surface of the format and size and returns the file's bytes:
// a PNG of 8-bit RGB (no alpha) or an SVG document in pixel units. Both formats take the same
// calls, so the two files show the same picture. A PNG is encoded on `jobs` threads (EncodePng),
// the same bytes for any number. A Cairo failure (no memory for the image) throws
// std::runtime_error with Cairo's reason.
std::string RenderPicture(PictureFormat format, PictureSize size,
                          const std::function<void(cairo_t*)>& draw, int jobs = 1);

// A colour; components 0 to 1.
struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// A colour of whole 8-bit components, so that a PNG pixel holds exactly that value.
constexpr Rgb Rgb8(int red, int green, int blue) {
  return {red / 255.0, green / 255.0, blue / 255.0};
}

constexpr Rgb RgbOf(Colour8 colour) { return Rgb8(colour.red, colour.green, colour.blue); }

void SetColour(cairo_t* cr, Rgb colour, double alpha = 1);
void SetColour(cairo_t* cr, Colour8 colour, double alpha = 1);

// The scale of a picture's lines, type and margins: its size against the size they are set for,
// the smaller of the two ratios, kept within 0.5 to 4.
double ScaleOf(PictureSize size, PictureSize designSize);

// The scale of a picture's type: that of its lines where the picture is as large as it is set
// for or larger, else 1, so that a small picture keeps its text at the sizes it was set at
// (none below MinimumTextPx) and drops what no longer fits rather than shrinking it.
double TextScaleOf(PictureSize size, PictureSize designSize);

enum class TextAlign { Left, Centre, Right };
enum class TextWeight { Normal, Bold };

// Text in the pictures' font (DejaVu Sans) of sizePx, its baseline at y and its start, centre
// or end at x, in the colour last set. Bytes that are not UTF-8 are drawn as U+FFFD, since
// Cairo refuses such a text and would stop drawing altogether. A DrawnTextLog of the thread
// records it.
void DrawText(cairo_t* cr, std::string_view text, double x, double y, double sizePx,
              TextAlign align = TextAlign::Left, TextWeight weight = TextWeight::Normal);

// The advance width of the text as DrawText would draw it.
double TextWidth(cairo_t* cr, std::string_view text, double sizePx,
                 TextWeight weight = TextWeight::Normal);

// The size of sizePx or less at which the text is at most maxWidth wide, but never below
// MinimumTextPx (a text that does not fit at that size is the caller's to cut or leave out).
double FittedTextSize(cairo_t* cr, std::string_view text, double sizePx, double maxWidth,
                      TextWeight weight = TextWeight::Normal);

// The text cut at its end, with an ellipsis, to at most maxWidth at sizePx; whole where it fits,
// empty where not even the ellipsis does.
std::string TextCutToWidth(cairo_t* cr, std::string_view text, double sizePx, double maxWidth,
                           TextWeight weight = TextWeight::Normal);

// A rectangle of the picture in pixels, y down.
struct PixelBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  // Whether the two share any point.
  bool Overlaps(const PixelBox& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
  // Whether this lies wholly within the other, off its edges.
  bool InsideOf(const PixelBox& other) const {
    return left > other.left && right < other.right && top > other.top && bottom < other.bottom;
  }
  PixelBox Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// The box of the ink of the text as DrawText draws it from x (left aligned) on its baseline y.
PixelBox TextInkBox(cairo_t* cr, std::string_view text, double x, double y, double sizePx,
                    TextWeight weight = TextWeight::Normal);

// Calls measure() with a context of a small image surface, to measure text before drawing.
void WithMeasuringContext(const std::function<void(cairo_t*)>& measure);

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// A number with a fixed count of decimals, "14.100"; no locale, no exponent.
std::string FixedDecimals(double value, int decimals);

// A 32-bit value in its shortest form that reads back as the same float: "82", "12.5".
std::string ShortText(float value);

}  // namespace wavco
