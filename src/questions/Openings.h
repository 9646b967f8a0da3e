#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "locations/PathPrediction.h"
#include "questions/Places.h"
#include "questions/Prediction.h"
#include "questions/Stations.h"

namespace wavco {

// The openings of one moment from one place to many: computed and written without the command
// line, so that any front end (the command, a server) gives the same bytes.

enum class OpeningsFormat { Text, Csv, JsonDocument, JsonLines };

struct OpeningsRequest {
  Place from;
  StationRuns stations;
  bool openOnly = false;
  std::string sort;  // "", "distance", "far" (farthest first), "muf" (highest first) or "name"
  int jobs = 1;      // threads sharing the paths; any number gives the same bytes
  OpeningsFormat format = OpeningsFormat::Text;
};

// PredictPathMoment from `home` to each far end at the moment of the settings, the ends shared
// out among `jobs` threads in blocks, each moment written only by the thread that computes it:
// the result is the same for any number of jobs.
std::vector<PathMoment> PredictMoments(const PredictionSettings& settings, const Location& home,
                                       const StationRuns& stations, int jobs);

// The openings of the request in its format, each path written as it comes rather than built
// up as one document: text (a table and a count), CSV (a header row and a row a path), JSON
// (one document) or JSON lines (one object a path).
void WriteOpenings(std::ostream& out, const OpeningsRequest& request, const Prediction& prediction);

// A JSON string with its quotes, as the JSON writer escapes it.
std::string JsonString(std::string_view text);

}  // namespace wavco
