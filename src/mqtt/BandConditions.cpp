#include "mqtt/BandConditions.h"

#include <stdexcept>

#include "mqtt/Topics.h"

namespace wavco {

namespace {

constexpr int HoursPerDay = 24;

// "2026-12-25" and "14:32" of a document's settings.
struct DocumentTime {
  std::string date;
  std::string minute;
};

DocumentTime TimeOf(const Json& document) {
  const Json& settings = document.at("settings");
  DocumentTime time{settings.at("date").get<std::string>(),
                    settings.at("time_utc").get<std::string>()};
  if (time.date.size() != 10 || time.minute.size() != 5 || time.minute[2] != ':') {
    throw std::runtime_error("the bands document's date or time is not in its form");
  }
  time.minute = time.minute.substr(3);
  return time;
}

std::string IsoMoment(const DocumentTime& time, int hour) {
  const std::string hourText = (hour < 10 ? "0" : "") + std::to_string(hour);
  return time.date + "T" + hourText + ":" + time.minute + ":00Z";
}

const Json& BandOf(const Json& document, int metres) {
  for (const Json& band : document.at("bands")) {
    if (band.at("band_m").get<int>() == metres) return band;
  }
  throw std::runtime_error("the next day's bands document lacks the " + BandName(metres) + " band");
}

bool OpenAt(const Json& band, int hour) {
  const Json& open = band.at("open");
  if (!open.is_array() || open.size() != HoursPerDay) {
    throw std::runtime_error("a band of the bands document does not have 24 hours");
  }
  return open.at(static_cast<std::size_t>(hour)).get<bool>();
}

}  // namespace

BandConditions ReadBandConditions(const Json& now, const Json& nextDay) {
  const DocumentTime today = TimeOf(now);
  const DocumentTime tomorrow = TimeOf(nextDay);
  const int hour = now.at("now_hour_utc").get<int>();
  if (hour < 0 || hour >= HoursPerDay) {
    throw std::runtime_error("the bands document's current hour is not 0 to 23");
  }
  const Json& hourNumbers = now.at("hours").at(static_cast<std::size_t>(hour));

  BandConditions conditions;
  conditions.moment = IsoMoment(today, hour);
  for (const Json& band : now.at("bands")) {
    BandCondition condition;
    condition.metres = band.at("band_m").get<int>();
    condition.name = BandName(condition.metres);
    condition.open = OpenAt(band, hour);
    condition.lufMhz = hourNumbers.at("luf_mhz");
    condition.mufMhz = hourNumbers.at("muf_mhz");
    // Each later hour of today, then the hours of the next day up to this one.
    for (int later = hour + 1; later < HoursPerDay && !condition.nextChange; ++later) {
      if (OpenAt(band, later) != condition.open) condition.nextChange = IsoMoment(today, later);
    }
    if (!condition.nextChange) {
      const Json& following = BandOf(nextDay, condition.metres);
      for (int later = 0; later <= hour && !condition.nextChange; ++later) {
        if (OpenAt(following, later) != condition.open) {
          condition.nextChange = IsoMoment(tomorrow, later);
        }
      }
    }
    conditions.bands.push_back(std::move(condition));
  }
  return conditions;
}

std::string BandPayload(const BandCondition& band, const std::string& moment) {
  Json payload = {{"open", band.open},
                  {"luf_mhz", band.lufMhz},
                  {"muf_mhz", band.mufMhz},
                  {"next_change", nullptr},
                  {"time", moment}};
  if (band.nextChange) payload["next_change"] = *band.nextChange;
  return CompactJsonText(payload);
}

}  // namespace wavco
