#include "platform/SystemClock.h"

#include <time.h>

#include <cstdio>

#include "platform/FatalError.h"

namespace wavco {

std::string DateTextOf(int year, int month, int day) {
  // Room for any three ints, so that no value is ever cut short.
  char text[3 * 11 + 3];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

std::string SystemClock::DateText() {
  const time_t now = ::time(nullptr);
  tm local{};
  if (now == static_cast<time_t>(-1) || ::localtime_r(&now, &local) == nullptr) {
    throw FatalError("Cannot read the system clock");
  }
  return DateTextOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace wavco
