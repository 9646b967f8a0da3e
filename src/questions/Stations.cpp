#include "questions/Stations.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/FatalError.h"
#include "platform/FileStore.h"
#include "platform/SharedWork.h"
#include "questions/Output.h"
#include "questions/UsageError.h"

namespace wavco {

namespace {

// Records a thread resolves at a time, and the most a run may hold to be resolved whole by the
// thread that parsed it (a piece of a long log); a longer run is shared out in blocks.
constexpr std::size_t RecordsPerBlock = 256;
constexpr std::size_t MostRecordsResolvedWhole = 4 * RecordsPerBlock;

// The place of a record, or the reason it has none (UsageError's report).
Place PlaceOf(const StationRecord& record, const Prediction& prediction) {
  switch (record.form) {
    case StationPlaceForm::None:
      break;
    case StationPlaceForm::Text:
      return ResolveArgument(record.place, prediction);
    case StationPlaceForm::Locator: {
      if (std::optional<Place> place = ParseLocator(record.place)) return *place;
      throw UsageError("\"" + record.place + "\" is not a locator of 4, 6 or 8 characters");
    }
    case StationPlaceForm::Decimal: {
      const std::string text = record.latitude + "," + record.longitude;
      std::optional<Place> place;
      try {
        place = ResolveUnnamedPlace(text, prediction.settings.home);
      } catch (const UsageError&) {
        place.reset();
      }
      if (place && place->source == PlaceSource::Coordinates) return *place;
      throw UsageError("lat \"" + record.latitude + "\" and lon \"" + record.longitude +
                       "\" are not decimal degrees (-90 to 90, -180 to 180)");
    }
    case StationPlaceForm::Degrees: {
      Place place;
      place.source = PlaceSource::Coordinates;
      const auto latitude = static_cast<float>(record.latitudeDeg);
      const auto longitude = static_cast<float>(record.eastLongitudeDeg);
      // The name as precise as the record: "-46.63333", not the float's "-46.633335".
      place.name = record.latitude + "," + record.longitude;
      place.location = {place.name, latitude, -longitude};
      return place;
    }
  }
  throw UsageError(record.problem);
}

}  // namespace

void StationRuns::Append(std::vector<Station> run) {
  if (run.empty()) return;
  ends_.push_back(size() + run.size());
  runs_.push_back(std::move(run));
}

void StationRuns::Append(StationRuns other) {
  for (std::vector<Station>& run : other.runs_) Append(std::move(run));
}

const Station& StationRuns::operator[](std::size_t i) const {
  const std::size_t run =
      static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), i) - ends_.begin());
  return runs_[run][i - (run == 0 ? 0 : ends_[run - 1])];
}

Station& StationRuns::operator[](std::size_t i) {
  return const_cast<Station&>(std::as_const(*this)[i]);
}

void StationRuns::clear() {
  runs_.clear();
  ends_.clear();
}

namespace {

// A list's runs resolved as they are taken, each on the thread that parsed it (a long run in
// blocks shared out), then put together in order with the warnings for the records left out.
class ResolvingTaker : public StationRunTaker {
 public:
  ResolvingTaker(const Prediction& prediction, int jobs) : prediction_(prediction), jobs_(jobs) {}

  void Begin(std::size_t runs) override {
    runs_.clear();
    runs_.resize(runs);
  }

  void Take(std::size_t run, std::vector<StationRecord>& records) override {
    Resolved& resolved = runs_[run];
    resolved.records = records.size();
    if (records.size() <= MostRecordsResolvedWhole) {
      Resolve(records.data(), records.size(), resolved.blocks.emplace_back());
      return;
    }
    const std::size_t blocks = (records.size() + RecordsPerBlock - 1) / RecordsPerBlock;
    resolved.blocks.resize(blocks);
    ShareOutBlocks(blocks, jobs_, [&](std::size_t block) {
      const std::size_t first = block * RecordsPerBlock;
      Resolve(records.data() + first, std::min(RecordsPerBlock, records.size() - first),
              resolved.blocks[block]);
    });
  }

  StationRuns Finish(StationListForm form, const std::string& name, bool strict,
                     std::ostream& warnings) {
    StationRuns stations;
    std::size_t count = 0;
    std::size_t leftOut = 0;
    // The warnings go out together: a log may have thousands of records without a place.
    std::string report;
    for (Resolved& run : runs_) {
      count += run.records;
      for (Block& block : run.blocks) {
        stations.Append(std::move(block.stations));
        for (const LeftOut& record : block.leftOut) {
          ++leftOut;
          std::string line = "wavco: " + std::string(strict ? "" : "warning: ") + name + " line " +
                             std::to_string(record.line) + ": " + record.reason;
          if (!record.label.empty()) line += " (" + record.label + ")";
          report += UsageError::Printable(line) + (strict ? "\n" : " - left out\n");
        }
      }
    }
    runs_.clear();
    warnings << report;
    if (leftOut > 0) {
      const std::string summary = std::to_string(leftOut) + " of " + std::to_string(count) +
                                  " records of " + name + " (" + StationListFormName(form) +
                                  ") have no usable place";
      // A fault of the list's data, not of the command line: reported as a damaged file is.
      if (strict) throw FatalError(UsageError::Printable(summary + " (--strict)"));
      warnings << UsageError::Printable("wavco: warning: " + summary + ", left out") << '\n';
    }
    return stations;
  }

 private:
  struct LeftOut {
    std::size_t line = 0;
    std::string label;
    std::string reason;
  };
  struct Block {
    std::vector<Station> stations;
    std::vector<LeftOut> leftOut;
  };
  struct Resolved {
    std::size_t records = 0;
    std::vector<Block> blocks;
  };

  void Resolve(const StationRecord* records, std::size_t count, Block& block) const {
    block.stations.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const StationRecord& record = records[i];
      if (record.form == StationPlaceForm::None) {
        block.leftOut.push_back({record.line, record.label, record.problem});
        continue;
      }
      try {
        block.stations.push_back({PlaceOf(record, prediction_), record.label});
      } catch (const UsageError& error) {
        block.leftOut.push_back({record.line, record.label, error.what()});
      }
    }
  }

  const Prediction& prediction_;
  int jobs_;
  std::vector<Resolved> runs_;
};

}  // namespace

StationRuns ReadStationFiles(const std::vector<std::string>& files, ByteSource& standardInput,
                             const Prediction& prediction, bool strict, std::ostream& warnings,
                             int jobs) {
  StationRuns stations;
  for (const std::string& file : files) {
    // Each run of records resolved as soon as it is parsed, and dropped: the records of a long
    // log are never all held at once.
    ResolvingTaker taker(prediction, jobs);
    std::string name = file;
    StationListForm form = StationListForm::Plain;
    if (file == "-") {
      name = "standard input";
      form = ReadStationRuns(standardInput, name, jobs, taker);
    } else {
      FileSource source(file);
      form = ReadStationRuns(source, name, jobs, taker);
    }
    stations.Append(taker.Finish(form, name, strict, warnings));
  }
  return stations;
}

}  // namespace wavco
