// The server module loaded when wavco serve runs, from its place beside the program
// (WAVCO_SERVE_MODULE, relative to the program's own folder, the same in the build tree and in
// an installed tree), as the picture module is (pictures/PictureModuleLoader.cpp).

#include "wavco/ServeModuleLoader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "questions/UsageError.h"
#include "wavco/ServeModule.h"

namespace wavco {

namespace {

using VersionFunction = const char* (*)();
using ServeFunction = WavcoServeResult (*)(const ServeSettings*, const MqttSettings*,
                                           const WavcoServeStreams*);

// What a module that cannot be used needs: the package that ships it and the libraries it
// links, which that package depends on.
constexpr const char* InstallAdvice =
    "; wavco serve needs the package wavco installed whole, with the libraries it depends on "
    "(apt install --reinstall wavco)";

std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw FatalError("the program's own folder cannot be found: " + error.message());
  return (program.parent_path() / WAVCO_SERVE_MODULE).lexically_normal();
}

ServeFunction Load() {
  const std::string path = ModulePath().string();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    throw FatalError("the server module cannot be loaded: " + std::string(::dlerror()) +
                     InstallAdvice);
  }
  const auto version = reinterpret_cast<VersionFunction>(::dlsym(handle, ServeModuleVersionSymbol));
  const auto serve = reinterpret_cast<ServeFunction>(::dlsym(handle, ServeSymbol));
  if (version == nullptr || serve == nullptr) {
    throw FatalError("the server module " + path + " is not wavco's" + InstallAdvice);
  }
  if (std::string_view(version()) != ProgramVersion()) {
    throw FatalError("the server module " + path + " is of version " + version() + ", not " +
                     std::string(ProgramVersion()) + InstallAdvice);
  }
  return serve;
}

void Write(void* context, int stream, const char* text, std::size_t size) {
  const CommandStreams& streams = *static_cast<const CommandStreams*>(context);
  std::ostream& out = stream == 2 ? streams.err : streams.out;
  out.write(text, static_cast<std::streamsize>(size));
  out.flush();
}

}  // namespace

int RunServeModule(const ServeSettings& serve, const MqttSettings& mqtt,
                   const CommandStreams& streams) {
  const ServeFunction run = Load();
  const WavcoServeStreams moduleStreams{const_cast<CommandStreams*>(&streams), &Write};
  const WavcoServeResult result = run(&serve, &mqtt, &moduleStreams);
  const std::unique_ptr<char, decltype(&std::free)> owned(result.message, &std::free);
  const std::string message = owned ? owned.get() : "";
  switch (result.failure) {
    case WavcoServeDone:
      return result.status;
    case WavcoServeUsage:
      throw UsageError(message);
    case WavcoServeFatal:
      throw FatalError(message);
    case WavcoServeNoMemory:
      throw std::bad_alloc();
    default:
      throw std::runtime_error(message);
  }
}

}  // namespace wavco
