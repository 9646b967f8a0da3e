#include "pictures/PngEncoding.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace wavco {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A picture whose rows take every one of the five filters: smooth gradients, flat bands of
// black and of white, noise, and antialiased shapes and text.
Surface TestImage(int width, int height) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                  cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.1, 0.2, 0.6);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.9, 0.8, 0.1);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, height * 0.3, width, height * 0.1);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, height * 0.75, width, height * 0.05);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_arc(cr, width * 0.6, height * 0.6, height * 0.25, 0, 6.2832);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 4, height * 0.9);
  cairo_set_font_size(cr, height * 0.08 + 4);
  cairo_show_text(cr, "MUF 14.1 MHz");
  cairo_destroy(cr);

  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  std::mt19937 random(7);
  for (int y = height / 2; y < height / 2 + height / 8; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width / 3; ++x) row[x] = random() & 0xffffff;
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// The filter type of every row of a PNG of 8-bit RGB, from its inflated image data.
std::set<int> FilterTypes(const std::string& png, int width, int height) {
  std::string data;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto byte = [&](std::size_t i) {
      return static_cast<std::size_t>(static_cast<unsigned char>(png[at + i]));
    };
    const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (png.compare(at + 4, 4, "IDAT") == 0) data.append(png, at + 8, length);
    at += 12 + length;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
  std::string rows(rowBytes * height, '\0');
  uLongf size = static_cast<uLongf>(rows.size());
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                       reinterpret_cast<const Bytef*>(data.data()), data.size()),
            Z_OK);
  std::set<int> types;
  for (int row = 0; row < height; ++row) types.insert(rows[row * rowBytes]);
  return types;
}

// Cairo's own file (one job) against the bands' (several), byte for byte, for sizes around the
// bands of 16 rows, the least height shared out (64), a partial last band and a narrow image.
TEST(EncodePng, GivesCairosOwnBytesOnAnyNumberOfThreads) {
  const struct {
    int width, height;
  } sizes[] = {{1200, 720}, {300, 64}, {333, 97}, {2, 200}, {640, 63}, {1, 100}};
  for (const auto& size : sizes) {
    const Surface image = TestImage(size.width, size.height);
    const std::string cairos = EncodePng(image.get(), 1);
    ASSERT_EQ(cairos.substr(0, 8), "\x89PNG\r\n\x1a\n");
    for (const int jobs : {2, 5, 16}) {
      EXPECT_TRUE(EncodePng(image.get(), jobs) == cairos)
          << size.width << "x" << size.height << " on " << jobs << " jobs";
    }
  }
  // The pictures above make libpng choose among all its filters, so every choice is tried.
  const Surface image = TestImage(1200, 720);
  EXPECT_EQ(FilterTypes(EncodePng(image.get(), 8), 1200, 720), (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace wavco
