#include "pictures/Canvas.h"

#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

#include "pictures/PngEncoding.h"

namespace wavco {

namespace {

constexpr const char* FontFamily = "DejaVu Sans";

thread_local DrawnTextLog* currentTextLog = nullptr;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cannot draw the picture: ") +
                             cairo_status_to_string(status));
  }
}

void Draw(cairo_surface_t* surface, const std::function<void(cairo_t*)>& draw) {
  Check(cairo_surface_status(surface));
  const Context cr(cairo_create(surface));
  Check(cairo_status(cr.get()));
  draw(cr.get());
  Check(cairo_status(cr.get()));
}

void SelectFont(cairo_t* cr, double sizePx, TextWeight weight) {
  cairo_select_font_face(
      cr, FontFamily, CAIRO_FONT_SLANT_NORMAL,
      weight == TextWeight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, sizePx);
}

// The length of the UTF-8 sequence at the start of text (1 to 4), or 0 when it is not one:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string RenderPicture(PictureFormat format, PictureSize size,
                          const std::function<void(cairo_t*)>& draw, int jobs) {
  std::string bytes;
  if (format == PictureFormat::Svg) {
    const Surface surface(
        cairo_svg_surface_create_for_stream(AppendBytes, &bytes, size.width, size.height));
    Check(cairo_surface_status(surface.get()));
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    Draw(surface.get(), draw);
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()));
  } else {
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    Draw(surface.get(), draw);
    bytes = EncodePng(surface.get(), jobs);
  }
  return bytes;
}

DrawnTextLog::DrawnTextLog() : previous_(currentTextLog) { currentTextLog = this; }
DrawnTextLog::~DrawnTextLog() { currentTextLog = previous_; }
DrawnTextLog* DrawnTextLog::Current() { return currentTextLog; }

double TextScaleOf(PictureSize size, PictureSize designSize) {
  return std::max(ScaleOf(size, designSize), 1.0);
}

double ScaleOf(PictureSize size, PictureSize designSize) {
  return std::clamp(std::min(size.width / static_cast<double>(designSize.width),
                             size.height / static_cast<double>(designSize.height)),
                    0.5, 4.0);
}

void SetColour(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, alpha);
}

void SetColour(cairo_t* cr, Colour8 colour, double alpha) { SetColour(cr, RgbOf(colour), alpha); }

void DrawText(cairo_t* cr, std::string_view text, double x, double y, double sizePx,
              TextAlign align, TextWeight weight) {
  const std::string valid = ValidUtf8(text);
  SelectFont(cr, sizePx, weight);
  double start = x;
  if (align != TextAlign::Left) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, valid.c_str(), &extents);
    start -= align == TextAlign::Centre ? extents.x_advance / 2 : extents.x_advance;
  }
  cairo_move_to(cr, start, y);
  cairo_show_text(cr, valid.c_str());
  cairo_new_path(cr);
  if (DrawnTextLog* log = DrawnTextLog::Current()) {
    double red = 0, green = 0, blue = 0, alpha = 0;
    cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha);
    // The box in the picture's pixels, whatever the context's transformation.
    const PixelBox ink = TextInkBox(cr, valid, start, y, sizePx, weight);
    double left = ink.left, top = ink.top, right = ink.right, bottom = ink.bottom;
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    double across = sizePx, down = 0;
    cairo_user_to_device_distance(cr, &across, &down);
    log->Add({valid,
              std::hypot(across, down),
              std::min(left, right),
              std::min(top, bottom),
              std::max(left, right),
              std::max(top, bottom),
              {static_cast<int>(std::lround(red * 255)), static_cast<int>(std::lround(green * 255)),
               static_cast<int>(std::lround(blue * 255))}});
  }
}

double TextWidth(cairo_t* cr, std::string_view text, double sizePx, TextWeight weight) {
  const std::string valid = ValidUtf8(text);
  SelectFont(cr, sizePx, weight);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, valid.c_str(), &extents);
  return extents.x_advance;
}

double FittedTextSize(cairo_t* cr, std::string_view text, double sizePx, double maxWidth,
                      TextWeight weight) {
  const double width = TextWidth(cr, text, sizePx, weight);
  // Text width is nearly proportional to the size; a hair less keeps rounding on the safe side.
  if (width <= maxWidth || width <= 0) return sizePx;
  return std::max(sizePx * maxWidth / width * 0.99, std::min(sizePx, MinimumTextPx));
}

std::string TextCutToWidth(cairo_t* cr, std::string_view text, double sizePx, double maxWidth,
                           TextWeight weight) {
  std::string whole = ValidUtf8(text);
  if (TextWidth(cr, whole, sizePx, weight) <= maxWidth) return whole;
  // Cut at character boundaries, the longest that fits with its ellipsis.
  std::string cut = whole;
  while (!cut.empty()) {
    do {
      cut.pop_back();
    } while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
    if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    if (TextWidth(cr, cut + "\u2026", sizePx, weight) <= maxWidth) return cut + "\u2026";
  }
  return TextWidth(cr, "\u2026", sizePx, weight) <= maxWidth ? "\u2026" : "";
}

PixelBox TextInkBox(cairo_t* cr, std::string_view text, double x, double y, double sizePx,
                    TextWeight weight) {
  const std::string valid = ValidUtf8(text);
  SelectFont(cr, sizePx, weight);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, valid.c_str(), &extents);
  return {x + extents.x_bearing, y + extents.y_bearing, x + extents.x_bearing + extents.width,
          y + extents.y_bearing + extents.height};
}

void PreparePictures() {
  // The font configuration, read once for the process. Nothing of Cairo's own is made here:
  // its fonts' caches shape the text they draw next.
  FcInit();
}

void WithMeasuringContext(const std::function<void(cairo_t*)>& measure) {
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  Draw(surface.get(), measure);
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = SequenceLength(text);
    // A zero byte would end the C string Cairo reads; it is not a character of a name either.
    if (length == 1 && text[0] == '\0') length = 0;
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

std::string FixedDecimals(double value, int decimals) {
  std::array<char, 64> buffer{};
  if (!std::isfinite(value)) return "-";
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  if (error != std::errc()) return "-";
  std::string text(buffer.data(), end);
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

std::string ShortText(float value) {
  std::array<char, 64> buffer{};
  if (!std::isfinite(value)) return "-";
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (error != std::errc()) return "-";
  return std::string(buffer.data(), end);
}

}  // namespace wavco
