#pragma once

#include <cstdint>
#include <string>

#include "questions/Bands.h"

namespace wavco {

// A frequency the rig is tuned to, as the questions take it.
struct RigFrequency {
  std::int64_t hz = 0;
  bool inModel = false;    // within the predictions' 2 to 50 MHz, both ends included
  std::string freqText;    // the --freq (freq=) text of it in whole kHz, "14.074"; "" outside
  float frequencyMhz = 0;  // what the questions make of freqText: the documents' frequency_mhz
  const AmateurBand* band = nullptr;  // the amateur band holding it, edges included; or none
};

// The frequency of `hz` (0 and up) for the questions: a VHF rig, a frequency below the model's
// or 0 is outside the model, without a text; its band is looked for all the same (none
// outside HF).
RigFrequency ReadRigFrequency(std::int64_t hz);

// The frequency in MHz for people, three decimals cut from the Hz: "145.000", "14.074".
std::string RigMhzText(std::int64_t hz);

}  // namespace wavco
