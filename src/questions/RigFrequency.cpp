#include "questions/RigFrequency.h"

#include <cmath>

#include "model/SettingRanges.h"
#include "questions/Options.h"

namespace wavco {

namespace {

// A band edge of the table (a float in MHz) in whole Hz: the nearest, since the floats hold
// the edges' decimal values only to a few parts in a hundred million.
std::int64_t EdgeHz(float mhz) { return std::llround(static_cast<double>(mhz) * 1e6); }

}  // namespace

std::string RigMhzText(std::int64_t hz) {
  const std::int64_t khz = hz / 1000;
  std::string thousandths = std::to_string(khz % 1000);
  thousandths.insert(0, 3 - thousandths.size(), '0');
  return std::to_string(khz / 1000) + "." + thousandths;
}

RigFrequency ReadRigFrequency(std::int64_t hz) {
  RigFrequency frequency;
  frequency.hz = hz;
  frequency.inModel =
      hz >= EdgeHz(FrequencyRangeMhz.lowest) && hz <= EdgeHz(FrequencyRangeMhz.highest);
  if (frequency.inModel) {
    frequency.freqText = RigMhzText(hz);
    frequency.frequencyMhz = ParseFrequency(frequency.freqText);
  }
  for (const AmateurBand& band : AmateurBands()) {
    if (hz >= EdgeHz(band.lowMhz) && hz <= EdgeHz(band.highMhz)) frequency.band = &band;
  }
  return frequency;
}

}  // namespace wavco
