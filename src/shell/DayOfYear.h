#pragma once

#include "model/Calendar.h"

namespace wavco {

// The day number within the year (1 = 1 January) of a day of a month 1-12. A month outside
// 1-12 counts no days before it.
inline float DayOfYear(const CalendarTables& calendar, float month, float day) {
  const float before = month >= 1 && month <= 12
                           ? calendar.daysBeforeMonth[static_cast<std::size_t>(month)]
                           : 0.0f;
  return day + before;
}

}  // namespace wavco
