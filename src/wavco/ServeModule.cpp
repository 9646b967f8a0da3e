// The server module's entry points (ServeModule.h): wavco serve with its MQTT publisher.

#include "wavco/ServeModule.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "mqtt/MqttService.h"
#include "platform/FatalError.h"
#include "questions/UsageError.h"
#include "serve/ServeHooks.h"

namespace {

// An output stream of the module that hands every character on to one of the program's.
class ProgramStreamBuffer : public std::streambuf {
 public:
  ProgramStreamBuffer(const WavcoServeStreams& streams, int stream)
      : streams_(streams), stream_(stream) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    streams_.write(streams_.context, stream_, &character, 1);
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    streams_.write(streams_.context, stream_, text, static_cast<std::size_t>(size));
    return size;
  }

 private:
  const WavcoServeStreams& streams_;
  int stream_;
};

char* CopyToMalloc(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

WavcoServeResult Failure(WavcoServeFailure failure, const std::string& message) {
  return {1, failure, CopyToMalloc(message)};
}

}  // namespace

extern "C" {

const char* WavcoServeModuleVersion() { return WAVCO_VERSION; }

WavcoServeResult WavcoServe(const wavco::ServeSettings* serve, const wavco::MqttSettings* mqtt,
                            const WavcoServeStreams* streams) {
  using namespace wavco;
  try {
    ProgramStreamBuffer outBuffer(*streams, 1);
    ProgramStreamBuffer errBuffer(*streams, 2);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    std::vector<std::unique_ptr<BackgroundService>> services;
    if (std::unique_ptr<BackgroundService> publisher = MqttPublisherService(*mqtt)) {
      services.push_back(std::move(publisher));
    }
    return {RunServe(*serve, std::move(services), out, err), WavcoServeDone, nullptr};
  } catch (const UsageError& error) {
    return Failure(WavcoServeUsage, error.what());
  } catch (const FatalError& error) {
    return Failure(WavcoServeFatal, error.what());
  } catch (const std::bad_alloc&) {
    return {1, WavcoServeNoMemory, nullptr};
  } catch (const std::exception& error) {
    return Failure(WavcoServeOther, error.what());
  } catch (...) {
    return Failure(WavcoServeOther, "wavco serve failed");
  }
}
}
