#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "questions/JsonOutput.h"

namespace wavco {

// The date after a "YYYY-MM-DD".
inline std::string NextDate(const std::string& date) {
  const std::chrono::year_month_day day{
      std::chrono::sys_days(std::chrono::year_month_day{
          std::chrono::year(std::stoi(date.substr(0, 4))),
          std::chrono::month(static_cast<unsigned>(std::stoi(date.substr(5, 2)))),
          std::chrono::day(static_cast<unsigned>(std::stoi(date.substr(8, 2))))}) +
      std::chrono::days(1)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

// A bands document of the shape wavco bands writes, with made-up numbers: hour h has LUF
// 2 + h/10 and MUF 10.5 + h; each band's open hours come from a pattern of 24 '#' or '.', the
// same every day, and its stated verdicts (open_now, next_change, best_band_now) follow from
// it. The far end is `to`; the sunspot number 82 from the table.
inline Json BandsDocument(const std::string& date, const std::string& time,
                          const std::vector<std::pair<int, std::string>>& bands,
                          const std::string& to = "LONDON, ENGLAND") {
  Json document = {
      {"schema_version", 1},
      {"command", "bands"},
      {"to",
       {{"name", to},
        {"table", "default"},
        {"latitude_deg", 51.5},
        {"longitude_deg", -0.125},
        {"locator", "IO91wm"}}},
      {"azimuth_deg", 40},
      {"distance_km", 8028},
      {"settings",
       {{"date", date}, {"time_utc", time}, {"sunspot_number", 82}, {"sunspot_source", "table"}}},
      {"now_hour_utc", std::stoi(time.substr(0, 2))}};
  Json hours = Json::array();
  for (int hour = 0; hour < 24; ++hour) {
    hours.push_back({{"hour_utc", hour},
                     {"luf_mhz", JsonNumber(2.0f + static_cast<float>(hour) / 10.0f)},
                     {"muf_mhz", JsonNumber(10.5f + static_cast<float>(hour))}});
  }
  document["hours"] = hours;
  const int now = std::stoi(time.substr(0, 2));
  Json list = Json::array();
  Json best = nullptr;
  for (const auto& [metres, pattern] : bands) {
    Json open = Json::array();
    for (char c : pattern) open.push_back(c == '#');
    const bool openNow = pattern[static_cast<std::size_t>(now)] == '#';
    Json change = nullptr;
    for (int step = 1; step <= 24 && change.is_null(); ++step) {
      const int hour = (now + step) % 24;
      if ((pattern[static_cast<std::size_t>(hour)] == '#') != openNow) {
        change = {{"date", now + step < 24 ? date : NextDate(date)},
                  {"hour_utc", hour},
                  {"opens", !openNow}};
      }
    }
    list.push_back(
        {{"band_m", metres}, {"open", open}, {"open_now", openNow}, {"next_change", change}});
    if (openNow && (best.is_null() || metres < best.get<int>())) best = metres;
  }
  document["bands"] = list;
  document["best_band_now"] = best;
  return document;
}

}  // namespace wavco
