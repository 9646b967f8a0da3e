#include "pictures/PictureModule.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

char* CopyToMalloc(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The bytes that draw() makes, or its failure as text.
template <typename Draw>
WavcoPictureResult Result(Draw draw) {
  WavcoPictureResult result{nullptr, 0, nullptr};
  try {
    const std::string bytes = draw();
    result.bytes = static_cast<char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (result.bytes == nullptr) throw std::bad_alloc();
    std::memcpy(result.bytes, bytes.data(), bytes.size());
    result.size = bytes.size();
  } catch (const std::exception& error) {
    std::free(result.bytes);
    result = {nullptr, 0, CopyToMalloc(error.what())};
  } catch (...) {
    result = {nullptr, 0, CopyToMalloc("the picture could not be drawn")};
  }
  return result;
}

wavco::PictureFormat FormatOf(int format) {
  return format == 1 ? wavco::PictureFormat::Svg : wavco::PictureFormat::Png;
}

}  // namespace

extern "C" {

const char* WavcoPictureModuleVersion() { return WAVCO_VERSION; }

void WavcoPreparePictures() { wavco::PreparePictures(); }

WavcoPictureResult WavcoDrawPlot(const wavco::PlotPicture* plot, int format) {
  return Result([&] { return wavco::DrawPlot(*plot, FormatOf(format)); });
}

WavcoPictureResult WavcoDrawBands(const wavco::BandsPicture* bands, int format) {
  return Result([&] { return wavco::DrawBandsPicture(*bands, FormatOf(format)); });
}

WavcoPictureResult WavcoDrawMap(const wavco::MapPicture* map, const wavco::MapGrid* grid,
                                int format) {
  return Result([&] { return wavco::DrawMap(*map, *grid, FormatOf(format)); });
}
}
