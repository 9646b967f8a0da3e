#pragma once

#include <cairo.h>

#include <string>

namespace wavco {

// The PNG file of an image surface of the format CAIRO_FORMAT_RGB24, byte for byte the file
// that cairo_surface_write_to_png_stream writes of it: 8-bit RGB, a white background chunk,
// libpng's own choice of filter for every row and its compression. On `jobs` threads (1 or
// more) the filters are chosen a band of rows at a time by the threads, libpng choosing them as
// it would, and only the compression is left to the calling thread. Throws std::runtime_error
// when libpng cannot write the file.
std::string EncodePng(cairo_surface_t* image, int jobs);

}  // namespace wavco
