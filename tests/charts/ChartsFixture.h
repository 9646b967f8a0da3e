#pragma once

#include <cstddef>
#include <string>

#include "model/PredictionSettings.h"
#include "support/ScreenRows.h"
#include "support/ScriptedConsole.h"

namespace wavco::test {

// A text padded with blanks so that the next character goes to the column (from 1).
inline std::string PadTo(std::string text, std::size_t column) {
  if (text.size() < column - 1) text.resize(column - 1, ' ');
  return text;
}

// 27 July 1988 (day 209 of a leap year) at 14:30 UTC, sunspot number 100 and its flux 145.
inline PredictionSettings JulySettings() {
  PredictionSettings settings;
  settings.month = 7;
  settings.day = 27;
  settings.year = 1988;
  settings.monthText = "JUL";
  settings.dayOfYear = 209;
  settings.hourUtc = 14;
  settings.minuteUtc = 30;
  settings.hourText = "14";
  settings.minuteText = "30";
  settings.solarFlux = 145;
  settings.sunspotNumber = 100;
  settings.frequencyMhz = 14.069f;
  settings.home = {"SAN ANTONIO", 29, 98};
  return settings;
}

}  // namespace wavco::test
