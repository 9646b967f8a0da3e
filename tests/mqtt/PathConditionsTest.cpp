#include "mqtt/PathConditions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "BandsDocumentFixture.h"

namespace wavco {
namespace {

std::optional<std::string> ChangeText(const std::optional<NextChange>& change) {
  if (!change) return std::nullopt;
  return change->date + " " + std::to_string(change->hourUtc) +
         (change->opens ? " opens" : " closes");
}

TEST(PathConditions, TheMessagesCarryTheDocumentsNumbersTheFarEndAndTheBestBand) {
  const std::string open(24, '#');
  const std::string closed(24, '.');
  const std::string evening = "..................######";  // 18-23 open
  const auto read = [&](const std::vector<std::pair<int, std::string>>& bands) {
    return ReadPathConditions(BandsDocument("2026-06-01", "05:07", bands, "TOKYO, JAPAN"));
  };
  const PathConditions path = read({{160, closed}, {40, open}, {20, evening}, {10, closed}});
  EXPECT_EQ(path.to, "TOKYO, JAPAN");
  EXPECT_EQ(path.slug, "tokyo-japan");
  ASSERT_EQ(path.bands.size(), 4u);
  EXPECT_EQ(path.bestBandMetres, 40);
  // Hour 5: LUF 2.5, MUF 15.5, in their shortest digits.
  EXPECT_EQ(BandPayload(path, path.bands[2]),
            R"({"open":false,"next_change":"2026-06-01T18:00:00Z","next":"opens 18:00",)"
            R"("to":"TOKYO, JAPAN","luf_mhz":2.5,"muf_mhz":15.5,"time":"2026-06-01T05:07:00Z"})");
  EXPECT_EQ(BandPayload(path, path.bands[1]),
            R"({"open":true,"next_change":null,"next":"open all day","to":"TOKYO, JAPAN",)"
            R"("luf_mhz":2.5,"muf_mhz":15.5,"time":"2026-06-01T05:07:00Z"})");
  EXPECT_EQ(PathPayload(path),
            R"({"to":"TOKYO, JAPAN","locator":"IO91wm","distance_km":8028,"azimuth_deg":40,)"
            R"("luf_mhz":2.5,"muf_mhz":15.5,"sunspot_number":82,"sunspot_source":"table",)"
            R"("best_band":"40 m","best_band_m":40,"time":"2026-06-01T05:07:00Z"})");

  const PathConditions shut = read({{160, closed}, {20, evening}});
  EXPECT_EQ(shut.bestBandMetres, std::nullopt);
  EXPECT_NE(PathPayload(shut).find(R"("best_band":null,"best_band_m":null)"), std::string::npos);
  EXPECT_NE(BandPayload(shut, shut.bands[0]).find(R"("next":"closed all day")"), std::string::npos);
}

TEST(PathConditions, TheVerdictsADocumentStatesAreReadNotWorkedOut) {
  // The hours say 20 m is closed all day; the document's own verdicts say otherwise, and those
  // are the ones published.
  const std::string closed(24, '.');
  Json now = BandsDocument("2026-06-01", "23:07", {{40, closed}, {20, closed}});
  now["bands"][0]["open_now"] = false;
  now["bands"][0]["next_change"] = nullptr;
  now["bands"][1]["open_now"] = true;
  now["bands"][1]["next_change"] = {{"date", "2026-06-02"}, {"hour_utc", 3}, {"opens", false}};
  now["best_band_now"] = 20;
  const PathConditions path = ReadPathConditions(now);
  ASSERT_EQ(path.bands.size(), 2u);
  EXPECT_FALSE(path.bands[0].open);
  EXPECT_EQ(ChangeText(path.bands[0].nextChange), std::nullopt);
  EXPECT_TRUE(path.bands[1].open);
  EXPECT_EQ(ChangeText(path.bands[1].nextChange), "2026-06-02 3 closes");
  EXPECT_EQ(path.bestBandMetres, 20);
  EXPECT_NE(BandPayload(path, path.bands[1]).find(R"("next_change":"2026-06-02T03:00:00Z")"),
            std::string::npos);

  Json badHour = now;
  badHour["bands"][1]["next_change"]["hour_utc"] = 24;
  EXPECT_THROW(ReadPathConditions(badHour), std::runtime_error);
  Json noBest = now;
  noBest["best_band_now"] = nullptr;
  EXPECT_EQ(ReadPathConditions(noBest).bestBandMetres, std::nullopt);
}

TEST(PathConditions, ADocumentOfAnotherShapeIsAnError) {
  const std::string open(24, '#');
  const Json good = BandsDocument("2026-06-01", "05:07", {{20, open}});
  EXPECT_NO_THROW(ReadPathConditions(good));
  Json badHour = good;
  badHour["now_hour_utc"] = 24;
  Json badTime = good;
  badTime["settings"]["time_utc"] = "5:07";
  Json noFarEnd = good;
  noFarEnd.erase("to");
  Json noVerdict = good;
  noVerdict["bands"][0].erase("open_now");
  Json noBest = good;
  noBest.erase("best_band_now");
  EXPECT_THROW(ReadPathConditions(badHour), std::runtime_error);
  EXPECT_THROW(ReadPathConditions(badTime), std::runtime_error);
  for (const Json* bad : {&noFarEnd, &noVerdict, &noBest}) {
    EXPECT_THROW(ReadPathConditions(*bad), std::exception);
  }
  EXPECT_THROW(ReadPathConditions(Json::object()), std::exception);
}

}  // namespace
}  // namespace wavco
