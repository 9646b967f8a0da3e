#include "questions/Bands.h"

#include <algorithm>
#include <array>
#include <string>

#include "questions/UsageError.h"

namespace wavco {

namespace {

constexpr std::array<AmateurBand, 10> Bands = {{
    {160, 1.8f, 2.0f},
    {80, 3.5f, 4.0f},
    {60, 5.3515f, 5.3665f},
    {40, 7.0f, 7.3f},
    {30, 10.1f, 10.15f},
    {20, 14.0f, 14.35f},
    {17, 18.068f, 18.168f},
    {15, 21.0f, 21.45f},
    {12, 24.89f, 24.99f},
    {10, 28.0f, 29.7f},
}};

// "160, 80, ..., 10": the bands' names, longest first.
std::string BandNames() {
  std::string names;
  for (const AmateurBand& band : Bands) {
    names += (names.empty() ? "" : ", ") + std::to_string(band.metres);
  }
  return names;
}

}  // namespace

std::span<const AmateurBand> AmateurBands() { return Bands; }

bool BandOpen(const AmateurBand& band, float lufMhz, float mufMhz) {
  return std::max(band.lowMhz, lufMhz) <= std::min(band.highMhz, mufMhz);
}

std::vector<AmateurBand> ParseBandList(std::string_view text) {
  std::vector<bool> chosen(Bands.size(), false);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string item(text.substr(start, end - start));
    std::erase(item, ' ');
    if (!item.empty() && (item.back() == 'm' || item.back() == 'M')) item.pop_back();
    const auto band = std::find_if(Bands.begin(), Bands.end(), [&item](const AmateurBand& b) {
      return item == std::to_string(b.metres);
    });
    if (band == Bands.end()) {
      throw UsageError("--band: \"" + std::string(text.substr(start, end - start)) +
                       "\" is not one of " + BandNames());
    }
    chosen[static_cast<std::size_t>(band - Bands.begin())] = true;
    start = end + 1;
  }
  std::vector<AmateurBand> bands;
  for (std::size_t i = 0; i < Bands.size(); ++i) {
    if (chosen[i]) bands.push_back(Bands[i]);
  }
  return bands;
}

}  // namespace wavco
