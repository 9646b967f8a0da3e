#include "mqtt/BandConditions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "BandsDocumentFixture.h"

namespace wavco {
namespace {

TEST(BandConditions, NowAndTheNextChangeWithinTheDayAhead) {
  //                      0         1         2
  //                      012345678901234567890123
  const std::string a = "......######............";  // 06-11 open
  const std::string b = "########################";  // open all day
  const std::string c = "..........##############";  // 10-23 open
  const std::string d = "#######.................";  // the next day: open 00-06
  struct Case {
    const char* time;
    std::string today;
    std::string tomorrow;
    bool open;
    std::optional<std::string> next;
  };
  const Case cases[] = {
      {"08:30", a, a, true, "2026-12-31T12:30:00Z"},  // closes later today
      {"03:05", a, a, false, "2026-12-31T06:05:00Z"},
      {"14:00", a, a, false, "2027-01-01T06:00:00Z"},  // opens tomorrow
      {"14:00", a, d, false, "2027-01-01T00:00:00Z"},  // tomorrow read from its own document
      {"12:59", b, b, true, std::nullopt},             // no change in 24 hours
      {"12:59", b, d, true, "2027-01-01T07:59:00Z"},
      {"23:10", c, d, true, "2027-01-01T07:10:00Z"},  // the last hour of the day
      {"23:10", c, c, true, "2027-01-01T00:10:00Z"},
      {"00:00", c, c, false, "2026-12-31T10:00:00Z"},
      {"09:45", c, b, false, "2026-12-31T10:45:00Z"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.time) + " " + test.today + " " + test.tomorrow);
    const BandConditions conditions =
        ReadBandConditions(BandsDocument("2026-12-31", test.time, {{20, test.today}}),
                           BandsDocument("2027-01-01", test.time, {{20, test.tomorrow}}));
    ASSERT_EQ(conditions.bands.size(), 1u);
    EXPECT_EQ(conditions.moment, "2026-12-31T" + std::string(test.time) + ":00Z");
    EXPECT_EQ(conditions.bands[0].name, "20m");
    EXPECT_EQ(conditions.bands[0].open, test.open);
    EXPECT_EQ(conditions.bands[0].nextChange, test.next);
  }
}

TEST(BandConditions, TheNumbersAreTheDocumentsOwnForTheCurrentHour) {
  const std::string open(24, '#');
  const std::string closed(24, '.');
  const BandConditions conditions =
      ReadBandConditions(BandsDocument("2026-06-01", "05:07", {{160, closed}, {20, open}}),
                         BandsDocument("2026-06-02", "05:07", {{160, closed}, {20, open}}));
  ASSERT_EQ(conditions.bands.size(), 2u);
  EXPECT_EQ(conditions.bands[0].name, "160m");
  EXPECT_EQ(conditions.bands[1].name, "20m");
  // Hour 5: LUF 2.5, MUF 15.5; the payload writes them in their shortest digits.
  EXPECT_EQ(BandPayload(conditions.bands[1], conditions.moment),
            R"({"open":true,"luf_mhz":2.5,"muf_mhz":15.5,"next_change":null,)"
            R"("time":"2026-06-01T05:07:00Z"})");
  EXPECT_EQ(BandPayload(conditions.bands[0], conditions.moment),
            R"({"open":false,"luf_mhz":2.5,"muf_mhz":15.5,"next_change":null,)"
            R"("time":"2026-06-01T05:07:00Z"})");
}

TEST(BandConditions, ADocumentOfAnotherShapeIsAnError) {
  const std::string open(24, '#');
  const Json good = BandsDocument("2026-06-01", "05:07", {{20, open}});
  Json shortBand = good;
  shortBand["bands"][0]["open"].erase(0);
  Json badHour = good;
  badHour["now_hour_utc"] = 24;
  Json badTime = good;
  badTime["settings"]["time_utc"] = "5:07";
  const Json otherBands = BandsDocument("2026-06-02", "05:07", {{40, open}});
  EXPECT_THROW(ReadBandConditions(shortBand, good), std::runtime_error);
  EXPECT_THROW(ReadBandConditions(badHour, good), std::runtime_error);
  EXPECT_THROW(ReadBandConditions(badTime, good), std::runtime_error);
  EXPECT_THROW(ReadBandConditions(good, otherBands), std::runtime_error);
  EXPECT_THROW(ReadBandConditions(Json::object(), good), std::exception);
}

}  // namespace
}  // namespace wavco
