#pragma once

namespace wavco {

// The values the settings take from their commands and options, both ends included.
struct SettingRange {
  float lowest;
  float highest;
};
inline constexpr SettingRange SunspotNumberRange{0, 300};
inline constexpr SettingRange SolarFluxRange{64, 362};
inline constexpr SettingRange FrequencyRangeMhz{2, 50};

// The years a date can have: those a two-digit year of a date entry reaches, 69-99 being
// 1969-1999 and 00-68 being 2000-2068, the years for which the sunspot table's two-digit keys
// mean one month.
inline constexpr int FirstYear = 1969;
inline constexpr int LastYear = 2068;

// The full year of a two-digit year 0-99 of a date entry, in that window.
constexpr float FullYearOfTwoDigits(float twoDigits) {
  return twoDigits <= LastYear % 100 ? 2000 + twoDigits : 1900 + twoDigits;
}

}  // namespace wavco
