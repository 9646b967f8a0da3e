#pragma once

#include <cairo.h>

#include <string>

namespace wavco {

// The PNG file of an image surface of the format CAIRO_FORMAT_RGB24: 8-bit RGB and a white
// background chunk, as Cairo writes it, filtered and compressed on `jobs` threads (1 or more).
// The file is the same for any number of threads. A surface of another format is written by
// Cairo. Throws std::runtime_error when zlib or Cairo cannot write the file.
std::string EncodePng(cairo_surface_t* image, int jobs);

}  // namespace wavco
