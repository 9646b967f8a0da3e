// DrawPlot, DrawBandsPicture and DrawMap for the wavco program: the drawing is in the picture
// module, loaded at the first picture from its place beside the program (WAVCO_PICTURE_MODULE,
// relative to the program's own folder, the same in the build tree and in an installed tree). The
// tests and benchmarks link the drawing itself instead.

#include <dlfcn.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pictures/PictureModule.h"
#include "platform/CommandLine.h"

namespace wavco {

namespace {

using VersionFunction = const char* (*)();
using PrepareFunction = void (*)();
using PlotFunction = WavcoPictureResult (*)(const PlotPicture*, int);
using BandsFunction = WavcoPictureResult (*)(const BandsPicture*, int);
using MapFunction = WavcoPictureResult (*)(const MapPicture*, const MapGrid*, int);

struct PictureModule {
  PrepareFunction prepare = nullptr;
  PlotFunction drawPlot = nullptr;
  BandsFunction drawBands = nullptr;
  MapFunction drawMap = nullptr;
};

std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    throw std::runtime_error("the program's own folder cannot be found: " + error.message());
  return (program.parent_path() / WAVCO_PICTURE_MODULE).lexically_normal();
}

// The package whose library the module links: what a system without it lacks (a Recommends of
// the Debian package).
constexpr const char* CairoPackage = "libcairo2";

// Loads the module once; the process keeps it to its end.
PictureModule Load() {
  const std::string path = ModulePath().string();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const std::string reason = ::dlerror();
    // The loader names the file it could not open or use: the module itself (an install that
    // lacks it), or a library it needs, which is Cairo's or one Cairo's package brings.
    if (reason.starts_with(path)) {
      throw std::runtime_error("the picture module cannot be loaded: " + reason);
    }
    throw std::runtime_error("pictures need the package " + std::string(CairoPackage) + " (" +
                             reason + ")");
  }
  const auto version =
      reinterpret_cast<VersionFunction>(::dlsym(handle, PictureModuleVersionSymbol));
  PictureModule module{reinterpret_cast<PrepareFunction>(::dlsym(handle, PreparePicturesSymbol)),
                       reinterpret_cast<PlotFunction>(::dlsym(handle, DrawPlotSymbol)),
                       reinterpret_cast<BandsFunction>(::dlsym(handle, DrawBandsSymbol)),
                       reinterpret_cast<MapFunction>(::dlsym(handle, DrawMapSymbol))};
  if (version == nullptr || module.prepare == nullptr || module.drawPlot == nullptr ||
      module.drawBands == nullptr || module.drawMap == nullptr) {
    throw std::runtime_error("the picture module " + path + " is not wavco's");
  }
  if (std::string_view(version()) != ProgramVersion()) {
    throw std::runtime_error("the picture module " + path + " is of version " + version() +
                             ", not " + std::string(ProgramVersion()));
  }
  return module;
}

const PictureModule& Module() {
  static const PictureModule module = Load();
  return module;
}

std::optional<std::string> Problem() {
  try {
    Module();
    return std::nullopt;
  } catch (const std::exception& error) {
    return error.what();
  }
}

// The bytes of a result, or its error thrown; the module's buffers freed either way.
std::string Take(WavcoPictureResult result) {
  const std::unique_ptr<char, decltype(&std::free)> bytes(result.bytes, &std::free);
  const std::unique_ptr<char, decltype(&std::free)> error(result.error, &std::free);
  if (error) throw std::runtime_error(error.get());
  if (!bytes) throw std::runtime_error("the picture module gave no picture");
  return std::string(bytes.get(), result.size);
}

int FormatNumber(PictureFormat format) { return format == PictureFormat::Svg ? 1 : 0; }

}  // namespace

void PreparePictures() {
  try {
    Module().prepare();
  } catch (const std::exception&) {
  }
}

std::optional<std::string> PicturesUnavailable() {
  static const std::optional<std::string> problem = Problem();
  return problem;
}

std::string DrawPlot(const PlotPicture& plot, PictureFormat format) {
  return Take(Module().drawPlot(&plot, FormatNumber(format)));
}

std::string DrawBandsPicture(const BandsPicture& bands, PictureFormat format) {
  return Take(Module().drawBands(&bands, FormatNumber(format)));
}

std::string DrawMap(const MapPicture& map, const MapGrid& grid, PictureFormat format) {
  return Take(Module().drawMap(&map, &grid, FormatNumber(format)));
}

}  // namespace wavco
