// The facts the bands and chart documents derive for their readers: each band's verdict now,
// its next change over the 24 hours ahead, the best band now, and the sun at both ends.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/WavcoRun.h"

namespace wavco {
namespace {

nlohmann::json Document(const std::vector<std::string>& arguments) {
  const test::WavcoRun run = test::RunWithShippedData(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

nlohmann::json BandsAt(const std::string& date, const std::string& time,
                       const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments{"bands",  "city:SYDNEY", "--date",   date,
                                     "--time", time,          "--format", "json"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return Document(arguments);
}

// The next change as a reader would find it from today's document and the next day's, each
// predicted on its own date (with its own month's sunspot number).
nlohmann::json ExpectedNextChange(const nlohmann::json& today, const nlohmann::json& tomorrow,
                                  std::size_t band) {
  const int now = today["now_hour_utc"];
  const bool openNow = today["bands"][band]["open"][now];
  for (int later = now + 1; later <= now + 24; ++later) {
    const nlohmann::json& document = later < 24 ? today : tomorrow;
    const bool open = document["bands"][band]["open"][later % 24];
    if (open != openNow) {
      return {{"date", document["settings"]["date"]}, {"hour_utc", later % 24}, {"opens", open}};
    }
  }
  return nullptr;
}

TEST(BandsDocument, NextChangesLookAcrossMidnightIntoTheNextDatesOwnPrediction) {
  // Within a month; across the end of a year, where the sunspot table's number changes with
  // the month; with the activity given.
  const struct {
    const char* date;
    const char* next;
    const char* time;
    std::vector<std::string> more;
  } cases[] = {
      {"2026-12-22", "2026-12-23", "14:30", {}},
      {"2026-12-31", "2027-01-01", "21:10", {}},
      {"2026-06-30", "2026-07-01", "23:59", {"--ssn", "40"}},
  };
  for (const auto& c : cases) {
    const nlohmann::json today = BandsAt(c.date, c.time, c.more);
    const nlohmann::json tomorrow = BandsAt(c.next, c.time, c.more);
    const int now = today["now_hour_utc"];
    int past = 0;
    nlohmann::json best = nullptr;
    for (std::size_t band = 0; band < today["bands"].size(); ++band) {
      const nlohmann::json& entry = today["bands"][band];
      EXPECT_EQ(entry["open_now"], entry["open"][now]) << c.date << " " << entry["band_m"];
      EXPECT_EQ(entry["next_change"], ExpectedNextChange(today, tomorrow, band))
          << c.date << " " << entry["band_m"];
      if (entry["next_change"].is_object() && entry["next_change"]["date"] == c.next) ++past;
      // The bands stand longest first, so the last open one is the highest.
      if (entry["open_now"]) best = entry["band_m"];
    }
    EXPECT_GT(past, 0) << c.date << ": no change falls on the next day";
    EXPECT_EQ(today["best_band_now"], best) << c.date;
  }
  EXPECT_NE(BandsAt("2026-12-31", "21:10")["settings"]["sunspot_number"],
            BandsAt("2027-01-01", "21:10")["settings"]["sunspot_number"]);
}

TEST(BandsDocument, TheLastDayOfTheCalendarLooksOnlyAtItsOwnHours) {
  const nlohmann::json last = BandsAt("2068-12-31", "20:00", {"--ssn", "100"});
  int changes = 0;
  for (const nlohmann::json& band : last["bands"]) {
    if (band["next_change"].is_object()) {
      EXPECT_EQ(band["next_change"]["date"], "2068-12-31");
      ++changes;
    }
  }
  EXPECT_GT(changes, 0);
}

TEST(BandsDocument, NoBandOpenHasNoBestBand) {
  // 10 m alone, in a winter night with a low sun-spot number: closed.
  const nlohmann::json document = BandsAt("2026-12-22", "06:00", {"--band", "10", "--ssn", "0"});
  ASSERT_FALSE(document["bands"][0]["open_now"]);
  EXPECT_TRUE(document["best_band_now"].is_null());
}

// Both documents of a path carry the sun at each end: the dark hours are the hours outside the
// day between sunrise and sunset (at the document's minute), in both documents alike.
TEST(BandsDocument, DarkHoursLieOutsideEachEndsSunriseToSunset) {
  for (const char* command : {"chart", "bands"}) {
    const nlohmann::json document = Document(
        {command, "LONDON", "--date", "2026-12-22", "--time", "14:30", "--format", "json"});
    for (const char* end : {"from", "to"}) {
      const nlohmann::json& place = document[end];
      ASSERT_TRUE(place["sunrise_utc"].is_string()) << command << " " << end;
      const std::string rise = place["sunrise_utc"];
      const std::string set = place["sunset_utc"];
      const int riseMinute = std::stoi(rise.substr(0, 2)) * 60 + std::stoi(rise.substr(3));
      const int setMinute = std::stoi(set.substr(0, 2)) * 60 + std::stoi(set.substr(3));
      EXPECT_TRUE(place["sun_all_day"].is_null());
      for (const nlohmann::json& hour : document["hours"]) {
        const int minute = hour["hour_utc"].get<int>() * 60 + 30;
        // San Antonio's day runs past midnight UTC (13:30 to 23:37); London's does not.
        const bool light = riseMinute < setMinute ? minute >= riseMinute && minute < setMinute
                                                  : minute >= riseMinute || minute < setMinute;
        EXPECT_EQ(hour[std::string("dark_") + end], !light)
            << command << " " << end << " " << hour["hour_utc"];
      }
    }
  }
  const nlohmann::json polar = Document(
      {"chart", "69.65,18.96", "--date", "2026-12-22", "--time", "12:00", "--format", "json"});
  EXPECT_TRUE(polar["to"]["sunrise_utc"].is_null());
  EXPECT_TRUE(polar["to"]["sunset_utc"].is_null());
  EXPECT_EQ(polar["to"]["sun_all_day"], "night");
  for (const nlohmann::json& hour : polar["hours"]) EXPECT_TRUE(hour["dark_to"]);
}

}  // namespace
}  // namespace wavco
