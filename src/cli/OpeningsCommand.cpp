#include <unistd.h>

#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/Openings.h"
#include "cli/UsageError.h"
#include "cli/WorldGrid.h"
#include "platform/StandardInput.h"

namespace wavco {

namespace {

struct OpeningsOptions {
  CommonOptions common;
  std::vector<std::string> places;
  std::vector<std::string> files;  // station lists; "-" is standard input
  int list = 0;                    // a programmed path file, 1-5; 0 for none
  bool cities = false;
  bool states = false;
  bool nations = false;
  bool openOnly = false;
  bool strict = false;
  int jobs = 0;  // 0: DefaultJobs()
  std::string sort;
};

// The far ends in order: the places named, the station lists of --file, the file of --list,
// then the whole tables asked for.
std::vector<Station> Destinations(const OpeningsOptions& options, const Prediction& prediction,
                                  std::ostream& warnings, std::vector<std::string>& notes) {
  std::vector<Station> stations;
  for (const std::string& text : options.places) {
    stations.push_back({ResolveArgument(text, prediction, &notes), ""});
  }
  if (!options.files.empty()) {
    DescriptorSource standardInput(STDIN_FILENO, "standard input");
    std::vector<Station> listed =
        ReadStationFiles(options.files, standardInput, prediction, options.strict, warnings);
    stations.insert(stations.end(), std::make_move_iterator(listed.begin()),
                    std::make_move_iterator(listed.end()));
  }
  const auto addTable = [&](PlaceSource source, int fileNumber) {
    for (const Place& place : prediction.places.entries) {
      if (place.source == source && place.fileNumber == fileNumber) {
        stations.push_back({place, ""});
      }
    }
  };
  if (options.list != 0) addTable(PlaceSource::ProgrammedFile, options.list);
  if (options.cities) addTable(PlaceSource::City, 0);
  if (options.states) addTable(PlaceSource::State, 0);
  if (options.nations) addTable(PlaceSource::Nation, 0);
  return stations;
}

}  // namespace

void AddOpeningsCommand(CommandRegistry& registry) {
  auto options = std::make_shared<OpeningsOptions>();
  CLI::App* command =
      registry.AddCommand("openings", "Which paths from home are open at one moment");
  command->add_option("places", options->places, "The far ends")->type_name("PLACE");
  command->add_option("--file", options->files, "Stations of a log, CSV or list (- for stdin)")
      ->type_name("FILE")
      ->allow_extra_args(false);
  command->add_option("--list", options->list, "Every place of programmed path file N (1-5)")
      ->type_name("N")
      ->check(CLI::Range(1, 5));
  command->add_flag("--cities", options->cities, "Every place of the cities' table");
  command->add_flag("--states", options->states, "Every place of the states' table");
  command->add_flag("--nations", options->nations, "Every place of the nations' table");
  command->add_flag("--open", options->openOnly, "Only the open paths");
  command->add_flag("--strict", options->strict, "A --file record without a place is an error");
  command->add_option("--sort", options->sort, "Order: distance, muf (highest first) or name")
      ->type_name("KEY")
      ->check(CLI::IsMember({"distance", "muf", "name"}));
  command->add_option("--jobs", options->jobs, "Threads computing the paths (default: all cores)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  AddCommonOptions(*command, options->common);
  command->get_option("--format")->description("Output: text, csv, json or jsonl (default: text)");
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    if (options->places.empty() && options->files.empty() && options->list == 0 &&
        !options->cities && !options->states && !options->nations) {
      throw UsageError(
          "no places: name some, or give --file FILE, --list N, --cities, --states or "
          "--nations");
    }
    CommonOptions common = options->common;
    const bool jsonLines = common.format == "jsonl";
    if (jsonLines) common.format = "json";
    const Prediction prediction = LoadPrediction(common, streams.now, streams.err);
    std::vector<std::string> notes;
    OpeningsRequest request;
    request.from = FromPlace(common, prediction, &notes);
    request.stations = Destinations(*options, prediction, streams.err, notes);
    WriteNotes(streams.err, notes);
    request.openOnly = options->openOnly;
    request.sort = options->sort;
    request.jobs = options->jobs > 0 ? options->jobs : DefaultJobs();
    switch (prediction.format) {
      case OutputFormat::Text:
        request.format = OpeningsFormat::Text;
        break;
      case OutputFormat::Csv:
        request.format = OpeningsFormat::Csv;
        break;
      case OutputFormat::JsonDocument:
        request.format = jsonLines ? OpeningsFormat::JsonLines : OpeningsFormat::JsonDocument;
        break;
    }
    WriteOpenings(streams.out, request, prediction);
    return 0;
  });
}

}  // namespace wavco
