#pragma once

#include <string>

#include "model/Location.h"

namespace wavco {

// The current settings of the prediction program, read by every command, chart and the model.
// Held in memory only; every run starts from the defaults below, the configuration and the
// system date. The defaults are stated here only.
struct PredictionSettings {
  float frequencyMhz = 4.03f;
  float month = 1;        // 1-12
  float day = 1;          // day of month
  float year = 0;         // two digits after start-up, four after a date entry
  std::string monthText;  // three-letter abbreviation, refreshed by the main menu
  float dayOfYear = 1;    // 1 = 1 January
  float hourUtc = 0;      // 0-23
  float minuteUtc = 1;    // 0-59
  std::string hourText = "00";
  std::string minuteText = "01";
  float solarFlux = 0;
  float sunspotNumber = 0;
  bool hardcopy = false;  // printer output of the charts
  std::string callSign;
  Location home;
};

}  // namespace wavco
