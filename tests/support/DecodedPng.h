#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "pictures/ColourScale.h"

namespace wavco::test {

// A PNG file's bytes decoded by Cairo's own reader: the size, and the 8-bit colour of a pixel.
class DecodedPng {
 public:
  explicit DecodedPng(const std::string& bytes) : bytes_(bytes) {
    surface_.reset(cairo_image_surface_create_from_png_stream(&DecodedPng::Read, this));
  }

  bool Valid() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface_.get()); }
  int Height() const { return cairo_image_surface_get_height(surface_.get()); }

  // The pixel whose area holds the point (x, y).
  Colour8 At(double x, double y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t pixel;
    std::memcpy(&pixel, data + static_cast<int>(y) * stride + static_cast<int>(x) * 4, 4);
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }

 private:
  static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* self = static_cast<DecodedPng*>(closure);
    if (self->bytes_.size() - self->offset_ < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, self->bytes_.data() + self->offset_, length);
    self->offset_ += length;
    return CAIRO_STATUS_SUCCESS;
  }

  struct Destroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  const std::string& bytes_;
  std::size_t offset_ = 0;
  std::unique_ptr<cairo_surface_t, Destroy> surface_;
};

}  // namespace wavco::test

namespace wavco {

inline std::ostream& operator<<(std::ostream& out, const Colour8& colour) {
  return out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

}  // namespace wavco
