#pragma once

#include <string>
#include <utility>
#include <vector>

#include "questions/JsonOutput.h"

namespace wavco {

// A bands document of the shape wavco bands writes, with made-up numbers: hour h has LUF
// 2 + h/10 and MUF 10.5 + h; each band's open hours come from a pattern of 24 '#' or '.'.
inline Json BandsDocument(const std::string& date, const std::string& time,
                          const std::vector<std::pair<int, std::string>>& bands) {
  Json document = {{"schema_version", 1},
                   {"command", "bands"},
                   {"settings", {{"date", date}, {"time_utc", time}}},
                   {"now_hour_utc", std::stoi(time.substr(0, 2))}};
  Json hours = Json::array();
  for (int hour = 0; hour < 24; ++hour) {
    hours.push_back({{"hour_utc", hour},
                     {"luf_mhz", JsonNumber(2.0f + static_cast<float>(hour) / 10.0f)},
                     {"muf_mhz", JsonNumber(10.5f + static_cast<float>(hour))}});
  }
  document["hours"] = hours;
  Json list = Json::array();
  for (const auto& [metres, pattern] : bands) {
    Json open = Json::array();
    for (char c : pattern) open.push_back(c == '#');
    list.push_back({{"band_m", metres}, {"open", open}});
  }
  document["bands"] = list;
  return document;
}

}  // namespace wavco
