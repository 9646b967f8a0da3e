#pragma once

#include <cstddef>

#include "pictures/BandsPicture.h"
#include "pictures/MapPicture.h"
#include "pictures/PlotPicture.h"

// The entry points of the picture module, the shared object that holds the drawing and Cairo.
// wavco loads it only when it draws, so that its other commands start without loading Cairo
// and the libraries behind it. Program and module are built together from the same headers;
// nothing but plain values and malloc'ed bytes cross between them, so no exception and no
// allocation of one C++ runtime reaches the other.

// The entry points are the module's only exported symbols.
#define WAVCO_PICTURE_EXPORT __attribute__((visibility("default")))

extern "C" {

// What a drawing gives back: the file's bytes, or the reason it could not be drawn. Both are
// malloc'ed for the caller to free; error is null on success.
struct WavcoPictureResult {
  char* bytes;
  std::size_t size;
  char* error;
};

// The project version the module was built as, to refuse a module of another build.
WAVCO_PICTURE_EXPORT const char* WavcoPictureModuleVersion();

// PreparePictures of the pictures.
WAVCO_PICTURE_EXPORT void WavcoPreparePictures();

// DrawPlot, DrawBandsPicture and DrawMap of the pictures, format 0 for PNG and 1 for SVG.
WAVCO_PICTURE_EXPORT WavcoPictureResult WavcoDrawPlot(const wavco::PlotPicture* plot, int format);
WAVCO_PICTURE_EXPORT WavcoPictureResult WavcoDrawBands(const wavco::BandsPicture* bands,
                                                       int format);
WAVCO_PICTURE_EXPORT WavcoPictureResult WavcoDrawMap(const wavco::MapPicture* map,
                                                     const wavco::MapGrid* grid, int format);
}

namespace wavco {

// The names of the entry points, for the loader.
inline constexpr const char* PictureModuleVersionSymbol = "WavcoPictureModuleVersion";
inline constexpr const char* PreparePicturesSymbol = "WavcoPreparePictures";
inline constexpr const char* DrawPlotSymbol = "WavcoDrawPlot";
inline constexpr const char* DrawBandsSymbol = "WavcoDrawBands";
inline constexpr const char* DrawMapSymbol = "WavcoDrawMap";

}  // namespace wavco
