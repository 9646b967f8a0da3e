#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

namespace wavco {

// The link to rigctld failed: the reason, a sentence for the log and the status document.
class RigFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A timeout as the reasons say it: "2 s", or "250 ms" when not whole seconds.
inline std::string DurationText(std::chrono::milliseconds duration) {
  if (duration.count() % 1000 == 0) return std::to_string(duration.count() / 1000) + " s";
  return std::to_string(duration.count()) + " ms";
}

}  // namespace wavco
