#pragma once

#include <optional>
#include <string>
#include <vector>

#include "questions/JsonOutput.h"

namespace wavco {

// One band at the moment of a bands document: its verdict and its numbers as the document
// holds them for the current hour, and the first later hour at which the verdict differs.
struct BandCondition {
  std::string name;  // "20m"
  int metres = 0;
  bool open = false;
  Json lufMhz;  // the document's numbers, unchanged
  Json mufMhz;
  std::optional<std::string> nextChange;  // "2026-12-25T18:32:00Z"; none within 24 hours
};

struct BandConditions {
  std::string moment;  // the document's date and time, "2026-12-25T14:32:00Z"
  std::vector<BandCondition> bands;
};

// The conditions of every band of `now`, a bands document (the JSON of wavco bands), at its
// current hour. Its hours are those of one day at the document's minute; the hours past
// midnight are read from `nextDay`, the document of the same path and time one day later, so
// that the next change is looked for over the whole 24 hours ahead. A document of another shape
// throws std::runtime_error.
BandConditions ReadBandConditions(const Json& now, const Json& nextDay);

// The retained message of one band: {"open", "luf_mhz", "muf_mhz", "next_change" (null when the
// verdict holds all day), "time" (the moment it was computed for)} on one line.
std::string BandPayload(const BandCondition& band, const std::string& moment);

}  // namespace wavco
