#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace wavco {

// An HF amateur band: its name in metres and its edges, those of the ITU Region 2 allocations
// (the United States' bands); 60 m is the band of 5351.5 to 5366.5 kHz that all three ITU
// regions share.
struct AmateurBand {
  int metres;
  float lowMhz;
  float highMhz;
};

// 160, 80, 60, 40, 30, 20, 17, 15, 12 and 10 m, longest first.
std::span<const AmateurBand> AmateurBands();

// A band is open when it overlaps the usable window from LUF to MUF, both ends included; a MUF
// below the LUF leaves no window.
bool BandOpen(const AmateurBand& band, float lufMhz, float mufMhz);

// The bands of a --band list such as "40,20,15" or "40m,20m", in the table's order; each band
// once. An unknown band throws UsageError.
std::vector<AmateurBand> ParseBandList(std::string_view text);

}  // namespace wavco
