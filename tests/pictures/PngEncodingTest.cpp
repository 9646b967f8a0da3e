#include "pictures/PngEncoding.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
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

// The file's pixels, read back by Cairo (whose reader checks every chunk's CRC and the zlib
// stream's checksum), against the surface's own, ignoring the byte RGB24 leaves unused.
void ExpectSamePixels(cairo_surface_t* image, const std::string& png) {
  struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
  } reader{png};
  const Surface read(cairo_image_surface_create_from_png_stream(
                         [](void* closure, unsigned char* data, unsigned int length) {
                           auto* r = static_cast<Reader*>(closure);
                           if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
                           std::memcpy(data, r->bytes.data() + r->at, length);
                           r->at += length;
                           return CAIRO_STATUS_SUCCESS;
                         },
                         &reader),
                     cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(reader.at, png.size()) << "bytes after the end";
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  ASSERT_EQ(cairo_image_surface_get_width(read.get()), width);
  ASSERT_EQ(cairo_image_surface_get_height(read.get()), height);
  cairo_surface_flush(image);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    const auto row = [y](cairo_surface_t* surface) {
      return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                    y * cairo_image_surface_get_stride(surface));
    };
    for (int x = 0; x < width; ++x) {
      differing += (row(image)[x] & 0xFFFFFF) != (row(read.get())[x] & 0xFFFFFF);
    }
  }
  EXPECT_EQ(differing, 0) << width << "x" << height;
}

// Every size reads back to its pixels, and the file is the same on any number of threads: sizes
// round the bands of 16 rows, many strips (1200x720 has 40), a partial last band and strip,
// narrow images and one tall enough for several strips of a single pixel's width.
TEST(EncodePng, ReadsBackToItsPixelsAndIsTheSameOnAnyNumberOfThreads) {
  const struct {
    int width, height;
  } sizes[] = {{1200, 720}, {300, 64}, {333, 97}, {2, 200},
               {640, 63},   {1, 100},  {1, 1},    {1, 30000}};
  for (const auto& size : sizes) {
    const Surface image = TestImage(size.width, size.height);
    const std::string alone = EncodePng(image.get(), 1);
    ASSERT_EQ(alone.substr(0, 8), "\x89PNG\r\n\x1a\n");
    ExpectSamePixels(image.get(), alone);
    for (const int jobs : {2, 5, 16}) {
      EXPECT_TRUE(EncodePng(image.get(), jobs) == alone)
          << size.width << "x" << size.height << " on " << jobs << " jobs";
    }
  }
}

// The rows take all five filters where they help, and the file is about as small as Cairo's
// own, which lets libpng choose the filters and compresses in one stream.
TEST(EncodePng, FiltersAndCompressesAsWellAsCairosOwnWriter) {
  const Surface image = TestImage(1200, 720);
  const std::string png = EncodePng(image.get(), 8);
  EXPECT_EQ(FilterTypes(png, 1200, 720), (std::set<int>{0, 1, 2, 3, 4}));
  std::string cairos;
  ASSERT_EQ(cairo_surface_write_to_png_stream(
                image.get(),
                [](void* closure, const unsigned char* data, unsigned int length) {
                  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data),
                                                             length);
                  return CAIRO_STATUS_SUCCESS;
                },
                &cairos),
            CAIRO_STATUS_SUCCESS);
  EXPECT_LT(png.size() * 20, cairos.size() * 21)
      << png.size() << " bytes against " << cairos.size();
}

}  // namespace
}  // namespace wavco
