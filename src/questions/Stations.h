#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "questions/Places.h"
#include "questions/Prediction.h"
#include "stations/StationList.h"

namespace wavco {

// A far end of the openings: a place and the label it was listed under ("" for none).
struct Station {
  Place place;
  std::string label;
};

// The stations of a list whose records have a usable place, in the list's order; a record of
// one call twice is kept twice. Each record left out gets a warning line on `warnings` naming
// `name`, its line and why, and the list a summary count; with `strict` any record left out is
// a FatalError after the warnings (a fault of the data, not of the command line). The records
// are resolved on `jobs` threads, the same for any number.
std::vector<Station> ResolveStationList(const StationList& list, const std::string& name,
                                        const Prediction& prediction, bool strict,
                                        std::ostream& warnings, int jobs = 1);

// The stations of each list of --file: a file's name, or "-" for `standardInput` (read once;
// a second "-" finds it used up). FatalError for a file that cannot be read or is beyond the
// bounds of a list; see ResolveStationList for the rest.
std::vector<Station> ReadStationFiles(const std::vector<std::string>& files,
                                      ByteSource& standardInput, const Prediction& prediction,
                                      bool strict, std::ostream& warnings, int jobs = 1);

}  // namespace wavco
