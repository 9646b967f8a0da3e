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

// Far ends in runs that follow one another, indexed as one list: a long list resolved on many
// threads stays in the runs its threads made, rather than being copied into one vector on one
// thread (for a hundred thousand stations that copy, with the fresh memory it touches, costs
// about as much as all the reading does on every core).
class StationRuns {
 public:
  StationRuns() = default;
  // One run.
  StationRuns(std::vector<Station> run) { Append(std::move(run)); }  // NOLINT: implicit

  void Append(std::vector<Station> run);
  void Append(StationRuns other);

  std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
  bool empty() const { return size() == 0; }
  const Station& operator[](std::size_t i) const;
  Station& operator[](std::size_t i);
  void clear();

  const std::vector<std::vector<Station>>& Runs() const { return runs_; }

 private:
  std::vector<std::vector<Station>> runs_;
  std::vector<std::size_t> ends_;  // the index past each run's last station
};

// The stations of each list of --file: a file's name, or "-" for `standardInput` (read once;
// a second "-" finds it used up), those of each list whose records have a usable place, in the
// list's order; a record of one call twice is kept twice. Each record left out gets a warning
// line on `warnings` naming the list, its line and why, and the list a summary count; with
// `strict` any record left out is a FatalError after the warnings (a fault of the data, not of
// the command line). FatalError too for a file that cannot be read or is beyond the bounds of
// a list. The records are resolved on `jobs` threads as they are parsed, the same for any
// number.
StationRuns ReadStationFiles(const std::vector<std::string>& files, ByteSource& standardInput,
                             const Prediction& prediction, bool strict, std::ostream& warnings,
                             int jobs = 1);

}  // namespace wavco
