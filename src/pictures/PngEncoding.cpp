// The PNG writer of the pictures. libpng filters each row before compressing it, with the one
// of its five filters that gives the smallest sum of the filtered bytes; that choice depends on
// the row and the row before alone, and it costs more than the compression. So the threads
// let libpng itself choose the filters of bands of rows (each band written uncompressed from
// the row before it, and the filter bytes read back), and one writer then compresses the rows
// in order with each row's filter set to libpng's choice: the file is the one libpng writes
// when it chooses every filter itself, as Cairo has it do.

#include "pictures/PngEncoding.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/SharedWork.h"

namespace wavco {

namespace {

// Rows a thread takes at a time, and the fewest rows worth sharing out.
constexpr int RowsPerBand = 16;
constexpr int LeastSharedRows = 4 * RowsPerBand;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The pixels of an RGB24 surface.
struct Pixels {
  const unsigned char* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  std::size_t RowBytes() const { return static_cast<std::size_t>(width) * 3; }
};

// A row of the surface as the PNG holds it: the red, green and blue bytes of each pixel, as
// Cairo converts its native 32-bit pixels for libpng.
void CopyRgbRow(const Pixels& pixels, int row, unsigned char* rgb) {
  const unsigned char* source = pixels.data + static_cast<std::ptrdiff_t>(row) * pixels.stride;
  for (int x = 0; x < pixels.width; ++x, source += 4, rgb += 3) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source, sizeof pixel);
    rgb[0] = static_cast<unsigned char>(pixel >> 16);
    rgb[1] = static_cast<unsigned char>(pixel >> 8);
    rgb[2] = static_cast<unsigned char>(pixel);
  }
}

// Where libpng writes, and what it reports when it fails.
struct Sink {
  std::string bytes;
  char error[160] = "";
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
  bool stored = true;
  try {
    static_cast<Sink*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<char*>(data), length);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  if (!stored) png_error(png, "not enough memory for the PNG file");
}

void FlushSink(png_structp) {}

[[noreturn]] void FailWrite(png_structp png, png_const_charp message) {
  Sink* sink = static_cast<Sink*>(png_get_error_ptr(png));
  std::snprintf(sink->error, sizeof sink->error, "%s", message);
  png_longjmp(png, 1);
}

// Warnings change nothing of the file; Cairo passes them over too.
void PassWarning(png_structp, png_const_charp) {}

// The PNG of `height` RGB rows of rowBytes bytes each as Cairo writes it: the header, a white
// background, the rows and the end. Without `filters` libpng chooses each row's filter; with
// them, every row but the first (whose writing sets libpng up for all five filters, as when it
// chooses) takes the filter type filters[row], 0 to 4. compressionLevel -1 is zlib's default.
// False, with the sink's error, when libpng fails.
bool WritePng(const unsigned char* rgb, std::size_t rowBytes, int width, int height,
              const unsigned char* filters, int compressionLevel, Sink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, FailWrite, PassWarning);
  if (png == nullptr) {
    std::snprintf(sink.error, sizeof sink.error, "libpng cannot start a file");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(sink.error, sizeof sink.error, "libpng cannot start a file");
    return false;
  }
  // Nothing here needs a destructor, so libpng's jump back on failure skips none.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteToSink, FlushSink);
  if (compressionLevel >= 0) png_set_compression_level(png, compressionLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = white.gray = 255;
  png_set_bKGD(png, info, &white);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row) {
    if (filters != nullptr && row > 0) {
      png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE << filters[row]);
    }
    png_write_row(png, rgb + static_cast<std::size_t>(row) * rowBytes);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The data of the IDAT chunks of a PNG file, joined.
std::string ImageData(const std::string& file) {
  std::string data;
  std::size_t at = 8;  // past the signature
  while (at + 12 <= file.size()) {
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + i]));
    };
    const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (file.compare(at + 4, 4, "IDAT") == 0) data.append(file, at + 8, length);
    at += 12 + length;
  }
  return data;
}

// libpng's filter types for the rows first to end - 1: it writes them uncompressed, from the
// row before the band (which gives the band's first row the row it follows in the image), and
// each row's first byte then names its filter. The band's rows also go into `rgb`, the rows
// of the whole image.
std::string BandFilters(const Pixels& pixels, int first, int end, unsigned char* rgb) {
  const std::size_t rowBytes = pixels.RowBytes();
  const int from = std::max(first - 1, 0);
  const int rows = end - from;
  std::vector<unsigned char> band(static_cast<std::size_t>(rows) * rowBytes);
  for (int row = from; row < end; ++row) {
    CopyRgbRow(pixels, row, &band[static_cast<std::size_t>(row - from) * rowBytes]);
  }
  std::memcpy(rgb + static_cast<std::size_t>(first) * rowBytes,
              &band[static_cast<std::size_t>(first - from) * rowBytes],
              static_cast<std::size_t>(end - first) * rowBytes);
  Sink sink;
  if (!WritePng(band.data(), rowBytes, pixels.width, rows, nullptr, Z_NO_COMPRESSION, sink)) {
    throw std::runtime_error(std::string("cannot write the PNG file: ") + sink.error);
  }
  const std::string data = ImageData(sink.bytes);
  std::vector<unsigned char> filtered(static_cast<std::size_t>(rows) * (rowBytes + 1));
  uLongf length = static_cast<uLongf>(filtered.size());
  if (uncompress(filtered.data(), &length, reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK ||
      length != filtered.size()) {
    throw std::runtime_error("cannot write the PNG file: its rows' filters cannot be read back");
  }
  std::string types(static_cast<std::size_t>(end - first), '\0');
  for (int row = first; row < end; ++row) {
    types[static_cast<std::size_t>(row - first)] =
        static_cast<char>(filtered[static_cast<std::size_t>(row - from) * (rowBytes + 1)]);
  }
  return types;
}

}  // namespace

std::string EncodePng(cairo_surface_t* image, int jobs) {
  cairo_surface_flush(image);
  const Pixels pixels{cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                      cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image)};
  if (jobs <= 1 || pixels.height < LeastSharedRows || pixels.width < 2 ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24) {
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(image, AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("cannot draw the picture: ") +
                               cairo_status_to_string(status));
    }
    return bytes;
  }

  const std::size_t rowBytes = pixels.RowBytes();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(pixels.height) * rowBytes);
  std::vector<unsigned char> filters(static_cast<std::size_t>(pixels.height));
  const std::size_t bands = (pixels.height + RowsPerBand - 1) / RowsPerBand;
  ShareOutBlocks(bands, jobs, [&](std::size_t band) {
    const int first = static_cast<int>(band) * RowsPerBand;
    const int end = std::min(pixels.height, first + RowsPerBand);
    const std::string types = BandFilters(pixels, first, end, rgb.data());
    std::memcpy(&filters[static_cast<std::size_t>(first)], types.data(), types.size());
  });
  Sink sink;
  if (!WritePng(rgb.data(), rowBytes, pixels.width, pixels.height, filters.data(), -1, sink)) {
    throw std::runtime_error(std::string("cannot write the PNG file: ") + sink.error);
  }
  return std::move(sink.bytes);
}

}  // namespace wavco
