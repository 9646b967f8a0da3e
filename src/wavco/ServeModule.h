#pragma once

#include <cstddef>

#include "mqtt/MqttOptions.h"
#include "serve/ServeSettings.h"

// The entry points of the server module, the shared object that holds wavco serve: the HTTP
// server (libmicrohttpd) and the MQTT publisher (libmosquitto), and what those libraries pull
// in (GnuTLS, OpenSSL and more). wavco loads it only when wavco serve runs, so that its other
// commands start without loading them. As with the picture module (pictures/PictureModule.h),
// program and module are built together from the same headers, and nothing but plain values
// and malloc'ed bytes cross between them: the settings are read, never freed or kept, by the
// module; no exception and no allocation of one C++ runtime reaches the other.

#define WAVCO_SERVE_EXPORT __attribute__((visibility("default")))

extern "C" {

// The program's output and error streams, for the module's lines: `stream` 1 or 2.
struct WavcoServeStreams {
  void* context;
  void (*write)(void* context, int stream, const char* text, std::size_t size);
};

// How wavco serve ended: its exit status, or the failure that stopped it before it served.
enum WavcoServeFailure {
  WavcoServeDone = 0,      // exit with `status`
  WavcoServeUsage = 1,     // a usage error: `message`
  WavcoServeFatal = 2,     // a file or address that cannot be used: `message`
  WavcoServeNoMemory = 3,  // memory refused
  WavcoServeOther = 4,     // any other failure: `message`
};
struct WavcoServeResult {
  int status;
  int failure;    // a WavcoServeFailure
  char* message;  // malloc'ed for the caller to free; null when there is none
};

// The project version the module was built as, to refuse a module of another build.
WAVCO_SERVE_EXPORT const char* WavcoServeModuleVersion();

// RunServe with the MQTT publisher beside it, on settings checked by the command line.
WAVCO_SERVE_EXPORT WavcoServeResult WavcoServe(const wavco::ServeSettings* serve,
                                               const wavco::MqttSettings* mqtt,
                                               const WavcoServeStreams* streams);
}

namespace wavco {

// The names of the entry points, for the loader.
inline constexpr const char* ServeModuleVersionSymbol = "WavcoServeModuleVersion";
inline constexpr const char* ServeSymbol = "WavcoServe";

}  // namespace wavco
