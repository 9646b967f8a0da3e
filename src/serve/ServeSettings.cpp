#include "serve/ServeSettings.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "questions/UsageError.h"

namespace wavco {

namespace {

int ThreadCount(const std::string& text) {
  if (text.empty()) return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(text) < 1 || std::stoi(text) > 256) {
    throw UsageError("--threads: \"" + text + "\" is not a number of threads 1 to 256");
  }
  return std::stoi(text);
}

std::optional<RigAddress> RigOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    return ParseRigAddress(text);
  } catch (const std::invalid_argument& error) {
    throw UsageError(std::string("--rig ") + error.what());
  }
}

}  // namespace

ServeSettings CheckServeOptions(const ServeOptions& options) {
  return {options.listen, options.data, ThreadCount(options.threads), options.log,
          RigOf(options.rig)};
}

}  // namespace wavco
