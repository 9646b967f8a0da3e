#pragma once

#include <string>

namespace wavco {

// Today's date, from the system clock in production and fixed in tests.
class Clock {
 public:
  virtual ~Clock() = default;

  // The date as ten characters: month, "-", day, "-", four-digit year ("07-27-1988").
  virtual std::string DateText() = 0;
};

}  // namespace wavco
