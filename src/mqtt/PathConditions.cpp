#include "mqtt/PathConditions.h"

#include <stdexcept>

#include "mqtt/Topics.h"

namespace wavco {

namespace {

constexpr int HoursPerDay = 24;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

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

// The verdicts a bands document states, as the dashboard shows them too: each band's
// "open_now" and "next_change" ({"date", "hour_utc", "opens"} or null), and "best_band_now"
// (a band_m or null). They are read, never worked out again here, so that MQTT and the page
// cannot disagree.
struct DocumentVerdicts {
  std::vector<BandCondition> bands;
  std::optional<int> bestBandMetres;
};

DocumentVerdicts StatedVerdicts(const Json& now) {
  DocumentVerdicts verdicts;
  for (const Json& band : now.at("bands")) {
    BandCondition condition;
    condition.metres = band.at("band_m").get<int>();
    condition.name = BandName(condition.metres);
    condition.open = band.at("open_now").get<bool>();
    const Json& change = band.at("next_change");
    if (!change.is_null()) {
      const int hour = change.at("hour_utc").get<int>();
      if (hour < 0 || hour >= HoursPerDay) {
        throw std::runtime_error("a band's next change is not at an hour 0 to 23");
      }
      condition.nextChange =
          NextChange{change.at("date").get<std::string>(), hour, change.at("opens").get<bool>()};
    }
    verdicts.bands.push_back(std::move(condition));
  }
  const Json& best = now.at("best_band_now");
  if (!best.is_null()) verdicts.bestBandMetres = best.get<int>();
  return verdicts;
}

std::string ChangeMoment(const NextChange& change) {
  return change.date + "T" + TwoDigits(change.hourUtc) + ":00:00Z";
}

// As the dashboard says it: "opens 07:00", "closes 18:00", "open all day".
std::string ChangeText(const BandCondition& band) {
  if (!band.nextChange) return band.open ? "open all day" : "closed all day";
  return std::string(band.nextChange->opens ? "opens " : "closes ") +
         TwoDigits(band.nextChange->hourUtc) + ":00";
}

}  // namespace

PathConditions ReadPathConditions(const Json& now) {
  const DocumentTime today = TimeOf(now);
  const int hour = now.at("now_hour_utc").get<int>();
  if (hour < 0 || hour >= HoursPerDay) {
    throw std::runtime_error("the bands document's current hour is not 0 to 23");
  }
  const Json& hourNumbers = now.at("hours").at(static_cast<std::size_t>(hour));
  const Json& settings = now.at("settings");

  PathConditions path;
  path.toDocument = now.at("to");
  path.to = path.toDocument.at("name").get<std::string>();
  path.slug = PathSlug(path.to);
  path.moment = today.date + "T" + TwoDigits(hour) + ":" + today.minute + ":00Z";
  path.lufMhz = hourNumbers.at("luf_mhz");
  path.mufMhz = hourNumbers.at("muf_mhz");
  path.sunspotNumber = settings.at("sunspot_number");
  path.sunspotSource = settings.at("sunspot_source");
  path.distanceKm = now.at("distance_km");
  path.azimuthDeg = now.at("azimuth_deg");
  DocumentVerdicts verdicts = StatedVerdicts(now);
  path.bands = std::move(verdicts.bands);
  path.bestBandMetres = verdicts.bestBandMetres;
  return path;
}

std::string BandLabel(int metres) { return std::to_string(metres) + " m"; }

std::string BandPayload(const PathConditions& path, const BandCondition& band) {
  Json payload = {{"open", band.open},  {"next_change", nullptr}, {"next", ChangeText(band)},
                  {"to", path.to},      {"luf_mhz", path.lufMhz}, {"muf_mhz", path.mufMhz},
                  {"time", path.moment}};
  if (band.nextChange) payload["next_change"] = ChangeMoment(*band.nextChange);
  return CompactJsonText(payload);
}

std::string PathPayload(const PathConditions& path) {
  Json payload = {{"to", path.to},
                  {"locator", path.toDocument.value("locator", Json())},
                  {"distance_km", path.distanceKm},
                  {"azimuth_deg", path.azimuthDeg},
                  {"luf_mhz", path.lufMhz},
                  {"muf_mhz", path.mufMhz},
                  {"sunspot_number", path.sunspotNumber},
                  {"sunspot_source", path.sunspotSource},
                  {"best_band", nullptr},
                  {"best_band_m", nullptr},
                  {"time", path.moment}};
  if (path.bestBandMetres) {
    payload["best_band"] = BandLabel(*path.bestBandMetres);
    payload["best_band_m"] = *path.bestBandMetres;
  }
  return CompactJsonText(payload);
}

}  // namespace wavco
