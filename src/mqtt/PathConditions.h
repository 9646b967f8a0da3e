#pragma once

#include <optional>
#include <string>
#include <vector>

#include "questions/JsonOutput.h"

namespace wavco {

// The hour at which a band's verdict changes next: the first of the 24 hours ahead whose
// verdict differs from now, as the dashboard shows it ("opens 07:00").
struct NextChange {
  std::string date;  // "2026-12-26", the hour's own date
  int hourUtc = 0;
  bool opens = false;
};

// One band of a path at the moment of its bands document.
struct BandCondition {
  std::string name;  // "20m"
  int metres = 0;
  bool open = false;
  std::optional<NextChange> nextChange;  // none within 24 hours
};

// What is published of one path: the far end, the numbers of the document's current hour and
// every band's verdict.
struct PathConditions {
  std::string to;      // the far end's name as the document gives it, "LONDON, ENGLAND"
  std::string slug;    // its topic level, PathSlug(to)
  Json toDocument;     // the document's "to" object, for the coordinates and locator
  std::string moment;  // the document's date and time, "2026-12-25T14:32:00Z"
  Json lufMhz;         // the document's numbers for the current hour, unchanged
  Json mufMhz;
  Json sunspotNumber;  // the sunspot number the prediction used, and its source ("table")
  Json sunspotSource;
  Json distanceKm;
  Json azimuthDeg;
  std::optional<int> bestBandMetres;  // the highest-frequency band open now
  std::vector<BandCondition> bands;
};

// The conditions of the path of `now`, a bands document (the JSON of wavco bands), at its
// current hour: the numbers of that hour and the verdicts as the document states them (each
// band's open_now and next_change, best_band_now). A document of another shape throws
// std::runtime_error (or nlohmann's exception for a missing field).
PathConditions ReadPathConditions(const Json& now);

// A band's name as people write it: "20 m".
std::string BandLabel(int metres);

// The retained message of one band: {"open", "next_change" (the hour, "2026-12-25T18:00:00Z",
// or null when the verdict holds all day), "next" ("closes 18:00", "open all day"), "to",
// "luf_mhz", "muf_mhz", "time" (the moment it was computed for)} on one line.
std::string BandPayload(const PathConditions& path, const BandCondition& band);

// The retained message of the path: {"to", "locator", "distance_km", "azimuth_deg", "luf_mhz",
// "muf_mhz", "sunspot_number", "sunspot_source", "best_band" ("20 m", null when none is open),
// "best_band_m", "time"} on one line.
std::string PathPayload(const PathConditions& path);

}  // namespace wavco
