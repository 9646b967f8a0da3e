#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace wavco {

// A mistake in the arguments of wavco: reported as one line (and, for a name that matches
// several places or none, the candidates below it), then "see 'wavco --help'"; exit status 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message, std::vector<std::string> details = {})
      : std::runtime_error(message), details_(std::move(details)) {}
  const std::vector<std::string>& Details() const { return details_; }

 private:
  std::vector<std::string> details_;
};

}  // namespace wavco
