#pragma once

#include <string>

#include "platform/Clock.h"

namespace wavco {

// Today's date in the local time zone, from the system clock.
class SystemClock : public Clock {
 public:
  std::string DateText() override;
};

// The date text "MM-DD-YYYY" of a calendar date: month 1-12, day 1-31, year 0-9999 (four
// digits, with leading zeros).
std::string DateTextOf(int year, int month, int day);

}  // namespace wavco
