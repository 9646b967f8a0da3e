#pragma once

#include <stdexcept>
#include <string>

namespace wavco {

// A failure the programs do not recover from: a missing or damaged file, a printer that is not
// ready, impossible colours. Thrown where it happens and caught in main, which restores the
// terminal, prints what() to standard error and exits with a non-zero status. Never used for
// ordinary control flow.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& report) : std::runtime_error(report) {}
};

}  // namespace wavco
