// The PNG writer of the pictures, made on every core. Each row takes the filter that leaves the
// least sum of its bytes read as signed, the usual choice. The filtered rows are then
// compressed in strips of about 64 KiB, each by one thread with the 32 KiB before it as its
// dictionary, so that a strip finds the matches it would have found in one long stream; each
// strip's deflate data ends on a whole byte (a sync flush) and the strips are joined into the
// one zlib stream of the image data, with the checksum of the whole worked out from theirs.
// The strips are the same however many threads there are, so the file is too.

#include "pictures/PngEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/SharedWork.h"

namespace wavco {

namespace {

// Rows a thread filters at a time; the filtered bytes a thread compresses at a time, and the
// dictionary it takes from before them (the whole window of deflate).
constexpr int RowsPerBand = 16;
constexpr std::size_t StripBytes = 64 * 1024;
constexpr std::size_t DictionaryBytes = 32 * 1024;
// zlib's default level, and the stream header that names it (a 32 KiB window, no dictionary).
constexpr int CompressionLevel = 6;
constexpr std::array<unsigned char, 2> ZlibHeader{0x78, 0x9C};
// Bytes of a pixel in a row of 8-bit RGB.
constexpr std::size_t PixelBytes = 3;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

[[noreturn]] void FailWrite(const char* reason) {
  throw std::runtime_error(std::string("cannot write the PNG file: ") + reason);
}

// The pixels of an RGB24 surface.
struct Pixels {
  const unsigned char* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  std::size_t RowBytes() const { return static_cast<std::size_t>(width) * PixelBytes; }
};

// A row of the surface as the PNG holds it: the red, green and blue bytes of each pixel of
// Cairo's native 32-bit ones.
void CopyRgbRow(const Pixels& pixels, int row, unsigned char* rgb) {
  const unsigned char* source = pixels.data + static_cast<std::ptrdiff_t>(row) * pixels.stride;
  for (int x = 0; x < pixels.width; ++x, source += 4, rgb += PixelBytes) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source, sizeof pixel);
    rgb[0] = static_cast<unsigned char>(pixel >> 16);
    rgb[1] = static_cast<unsigned char>(pixel >> 8);
    rgb[2] = static_cast<unsigned char>(pixel);
  }
}

int PaethPredictor(int left, int above, int aboveLeft) {
  const int estimate = left + above - aboveLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toAboveLeft = std::abs(estimate - aboveLeft);
  if (toLeft <= toAbove && toLeft <= toAboveLeft) return left;
  return toAbove <= toAboveLeft ? above : aboveLeft;
}

// A byte read as signed, as the choice of filter measures it.
unsigned SignedSize(unsigned char byte) { return byte < 128 ? byte : 256u - byte; }

// The row filtered with a predictor of each byte from the byte to its left, the one above and
// the one above that (zeros off the row's start and above the first row), into out; returns
// the sum of the filtered bytes read as signed. One loop per filter, so that each compiles to
// straight code.
template <typename Predictor>
std::uint64_t Filter(Predictor predict, const unsigned char* row, const unsigned char* prior,
                     std::size_t length, unsigned char* out) {
  std::uint64_t sum = 0;
  const std::size_t lead = std::min(length, PixelBytes);
  for (std::size_t i = 0; i < lead; ++i) {
    out[i] = static_cast<unsigned char>(row[i] - predict(0, prior[i], 0));
    sum += SignedSize(out[i]);
  }
  for (std::size_t i = lead; i < length; ++i) {
    out[i] = static_cast<unsigned char>(
        row[i] - predict(row[i - PixelBytes], prior[i], prior[i - PixelBytes]));
    sum += SignedSize(out[i]);
  }
  return sum;
}

// The row as the image data holds it: its filter type, then the filtered bytes, by the filter
// of PNG (0 none, 1 sub, 2 up, 3 average, 4 Paeth) whose bytes have the least sum. Ties go to
// the first filter, so a flat row stays unfiltered.
void WriteFilteredRow(const unsigned char* row, const unsigned char* prior, std::size_t length,
                      unsigned char* out, std::vector<unsigned char>& trial) {
  trial.resize(length);
  int bestType = 0;
  std::uint64_t bestSum = Filter([](int, int, int) { return 0; }, row, prior, length, out + 1);
  const auto tryFilter = [&](int type, std::uint64_t sum) {
    if (sum >= bestSum) return;
    bestSum = sum;
    bestType = type;
    std::memcpy(out + 1, trial.data(), length);
  };
  unsigned char* t = trial.data();
  tryFilter(1, Filter([](int left, int, int) { return left; }, row, prior, length, t));
  tryFilter(2, Filter([](int, int above, int) { return above; }, row, prior, length, t));
  tryFilter(3, Filter([](int left, int above, int) { return (left + above) / 2; }, row, prior,
                      length, t));
  tryFilter(4, Filter(PaethPredictor, row, prior, length, t));
  out[0] = static_cast<unsigned char>(bestType);
}

// One strip of the filtered image data compressed: raw deflate data ending on a whole byte,
// or ending the stream for the last strip, and the Adler-32 checksum of the strip's bytes.
struct Strip {
  std::string deflated;
  uLong adler = 0;
  std::size_t bytes = 0;  // of the filtered image data, before compression
};

Strip CompressStrip(const unsigned char* data, std::size_t begin, std::size_t end, bool last) {
  z_stream stream{};
  if (deflateInit2(&stream, CompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_FILTERED) != Z_OK) {
    FailWrite("zlib cannot start compressing");
  }
  struct EndStream {
    z_stream& stream;
    ~EndStream() { deflateEnd(&stream); }
  } ending{stream};
  const std::size_t dictionary = std::min(begin, DictionaryBytes);
  if (dictionary > 0 && deflateSetDictionary(&stream, data + begin - dictionary,
                                             static_cast<uInt>(dictionary)) != Z_OK) {
    FailWrite("zlib cannot take the rows before a strip");
  }
  Strip strip;
  strip.bytes = end - begin;
  strip.adler = adler32(adler32(0, nullptr, 0), data + begin, static_cast<uInt>(end - begin));
  // Room for the bound of the data and the flush's empty block; more is given if ever needed.
  strip.deflated.resize(deflateBound(&stream, static_cast<uLong>(end - begin)) + 16);
  stream.next_in = const_cast<Bytef*>(data + begin);
  stream.avail_in = static_cast<uInt>(end - begin);
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  std::size_t written = 0;
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(strip.deflated.data() + written);
    stream.avail_out = static_cast<uInt>(strip.deflated.size() - written);
    const int result = deflate(&stream, flush);
    written = strip.deflated.size() - stream.avail_out;
    if (result == Z_STREAM_END || (!last && result == Z_OK && stream.avail_out > 0)) break;
    if (result != Z_OK && result != Z_BUF_ERROR) FailWrite("zlib cannot compress the rows");
    strip.deflated.resize(strip.deflated.size() * 2);
  }
  strip.deflated.resize(written);
  return strip;
}

void PutUint32(std::string& out, std::uint32_t value) {
  const char bytes[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                        static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, sizeof bytes);
}

// A chunk: its length, type, data and the CRC of its type and data.
void PutChunk(std::string& out, const char (&type)[5], std::string_view data) {
  PutUint32(out, static_cast<std::uint32_t>(data.size()));
  out.append(type, 4);
  out.append(data);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  PutUint32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string EncodePng(cairo_surface_t* image, int jobs) {
  cairo_surface_flush(image);
  const Pixels pixels{cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                      cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image)};
  if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24 || pixels.width <= 0 ||
      pixels.height <= 0) {
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(image, AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("cannot draw the picture: ") +
                               cairo_status_to_string(status));
    }
    return bytes;
  }

  // The rows filtered, by bands of rows on the threads.
  const std::size_t rowBytes = pixels.RowBytes();
  const std::size_t lineBytes = rowBytes + 1;
  const std::size_t height = static_cast<std::size_t>(pixels.height);
  std::vector<unsigned char> filtered(height * lineBytes);
  const std::size_t bands = (height + RowsPerBand - 1) / RowsPerBand;
  ShareOutBlocks(bands, jobs, [&](std::size_t band) {
    const int first = static_cast<int>(band) * RowsPerBand;
    const int end = std::min(pixels.height, first + RowsPerBand);
    std::vector<unsigned char> prior(rowBytes, 0), row(rowBytes), trial;
    if (first > 0) CopyRgbRow(pixels, first - 1, prior.data());
    for (int y = first; y < end; ++y) {
      CopyRgbRow(pixels, y, row.data());
      WriteFilteredRow(row.data(), prior.data(), rowBytes,
                       &filtered[static_cast<std::size_t>(y) * lineBytes], trial);
      std::swap(prior, row);
    }
  });

  // The strips of whole rows compressed on the threads.
  const std::size_t rowsPerStrip = std::max<std::size_t>(1, StripBytes / lineBytes);
  const std::size_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
  std::vector<Strip> compressed(strips);
  ShareOutBlocks(strips, jobs, [&](std::size_t index) {
    const std::size_t begin = index * rowsPerStrip * lineBytes;
    const std::size_t end = std::min(filtered.size(), begin + rowsPerStrip * lineBytes);
    compressed[index] = CompressStrip(filtered.data(), begin, end, index + 1 == strips);
  });

  std::string file("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutUint32(header, static_cast<std::uint32_t>(pixels.width));
  PutUint32(header, static_cast<std::uint32_t>(pixels.height));
  header += std::string{8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, the five filters, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "bKGD", std::string{0, '\xFF', 0, '\xFF', 0, '\xFF'});  // white
  // The zlib stream in one IDAT chunk a strip: the header before the first, the checksum of
  // all the rows after the last.
  uLong adler = adler32(0, nullptr, 0);
  for (std::size_t index = 0; index < strips; ++index) {
    adler = adler32_combine(adler, compressed[index].adler,
                            static_cast<z_off_t>(compressed[index].bytes));
    std::string data;
    if (index == 0) data.assign(ZlibHeader.begin(), ZlibHeader.end());
    data += compressed[index].deflated;
    if (index + 1 == strips) PutUint32(data, static_cast<std::uint32_t>(adler));
    PutChunk(file, "IDAT", data);
  }
  PutChunk(file, "IEND", "");
  return file;
}

}  // namespace wavco
