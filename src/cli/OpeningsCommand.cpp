#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/JsonOutput.h"
#include "cli/Openings.h"
#include "cli/Output.h"
#include "cli/Questions.h"
#include "cli/UsageError.h"
#include "cli/WorldGrid.h"
#include "platform/StandardInput.h"

namespace wavco {

namespace {

// The tables --table names, in the order their places are taken.
constexpr std::pair<const char*, PlaceSource> Tables[] = {{"cities", PlaceSource::City},
                                                          {"states", PlaceSource::State},
                                                          {"nations", PlaceSource::Nation}};

// The far ends in order: the places named, the station lists of --file, the file of --list,
// then the whole tables asked for.
std::vector<Station> Destinations(const OpeningsQuestion& question, int list,
                                  const Prediction& prediction, std::ostream& warnings,
                                  std::vector<std::string>& notes) {
  std::vector<Station> stations;
  for (const std::string& text : question.places) {
    stations.push_back({ResolveParameter(text, "place", prediction, &notes), ""});
  }
  if (!question.files.empty()) {
    DescriptorSource standardInput(STDIN_FILENO, "standard input");
    std::vector<Station> listed =
        ReadStationFiles(question.files, standardInput, prediction, question.strict, warnings);
    stations.insert(stations.end(), std::make_move_iterator(listed.begin()),
                    std::make_move_iterator(listed.end()));
  }
  const auto addTable = [&](PlaceSource source, int fileNumber) {
    for (const Place& place : prediction.files->places.entries) {
      if (place.source == source && place.fileNumber == fileNumber) {
        stations.push_back({place, ""});
      }
    }
  };
  if (list != 0) addTable(PlaceSource::ProgrammedFile, list);
  for (const auto& [name, source] : Tables) {
    if (std::find(question.tables.begin(), question.tables.end(), name) != question.tables.end()) {
      addTable(source, 0);
    }
  }
  return stations;
}

}  // namespace

int ParseListOption(const std::string& text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '5') {
    throw UsageError("--list: " + text + " is not a programmed path file 1 to 5");
  }
  return text[0] - '0';
}

void CheckTableOption(const std::string& text) {
  for (const auto& [name, source] : Tables) {
    if (text == name) return;
  }
  throw UsageError("--table: \"" + text + "\" is not cities, states or nations");
}

void CheckSortOption(const std::string& text) {
  if (!text.empty() && text != "distance" && text != "far" && text != "muf" && text != "name") {
    throw UsageError("--sort: \"" + text + "\" is not distance, far, muf or name");
  }
}

int AnswerOpenings(const OpeningsQuestion& question, const QuestionContext& context,
                   std::ostream& out) {
  const int list = question.list.empty() ? 0 : ParseListOption(question.list);
  for (const std::string& table : question.tables) CheckTableOption(table);
  CheckSortOption(question.sort);
  if (question.places.empty() && question.files.empty() && list == 0 && question.tables.empty()) {
    throw UsageError(
        "no places: name some, or give --file FILE, --list N, --cities, --states or --nations")
        .WithReason("no places: name some, or a programmed path file or a table");
  }
  // JSON lines are the paths of the JSON document, one a line.
  CommonOptions common = question.common;
  const bool jsonLines = common.format == "jsonl";
  if (jsonLines) common.format = "json";
  const Prediction prediction = LoadPrediction(common, context);
  std::vector<std::string> notes;
  OpeningsRequest request;
  request.from = FromPlace(common, prediction, &notes);
  request.stations = Destinations(question, list, prediction, context.warnings, notes);
  WriteNotes(context.warnings, notes);
  request.openOnly = question.openOnly;
  request.sort = question.sort;
  request.jobs = question.jobs > 0 ? question.jobs : DefaultJobs();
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
  WriteOpenings(out, request, prediction);
  return 0;
}

void AddOpeningsCommand(CommandRegistry& registry) {
  auto options = std::make_shared<OpeningsQuestion>();
  CLI::App* command =
      registry.AddCommand("openings", "Which paths from home are open at one moment");
  command->add_option("places", options->places, "The far ends")->type_name("PLACE");
  command->add_option("--file", options->files, "Stations of a log, CSV or list (- for stdin)")
      ->type_name("FILE")
      ->allow_extra_args(false);
  command->add_option("--list", options->list, "Every place of programmed path file N (1-5)")
      ->type_name("N");
  command
      ->add_option("--table", options->tables, "Every place of a table: cities, states or nations")
      ->type_name("NAME");
  for (const auto& [name, source] : Tables) {
    const std::string table = name;
    command->add_flag_callback(
        "--" + table, [options, table] { options->tables.push_back(table); },
        "Every place of the " + table + "' table (= --table)");
  }
  command->add_flag("--open", options->openOnly, "Only the open paths");
  command->add_flag("--strict", options->strict, "A --file record without a place is an error");
  command->add_option("--sort", options->sort, "Order: distance, far, muf (highest first) or name")
      ->type_name("KEY");
  command->add_option("--jobs", options->jobs, "Threads computing the paths (default: all cores)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  AddCommonOptions(*command, options->common);
  command->get_option("--format")->description("Output: text, csv, json or jsonl (default: text)");
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    return AnswerOpenings(*options, FilesOnDisk(streams.now, streams.err), streams.out);
  });
}

}  // namespace wavco
