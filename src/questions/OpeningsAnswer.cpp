/*
 * Answers the openings question: turns the options as typed into an OpeningsRequest and hands it
 * to WriteOpenings. The list, table and sort options are checked first, so that a mistyped one
 * throws UsageError before LoadPrediction is called. Destinations then gathers the far ends, whose
 * order is that of the rows when no sort is asked for. Notes made while places are resolved are
 * collected on the way and go to the warnings stream before the first row.
 */
#include <unistd.h>

#include <algorithm>

#include "platform/StandardInput.h"
#include "questions/JsonOutput.h"
#include "questions/Openings.h"
#include "questions/Output.h"
#include "questions/Parameters.h"
#include "questions/Questions.h"
#include "questions/UsageError.h"
#include "questions/WorldGrid.h"

namespace wavco {

namespace {

// The far ends in order: the places named, the station lists of --file, the file of --list,
// then the whole tables asked for.
StationRuns Destinations(const OpeningsQuestion& question, int list, const Prediction& prediction,
                         int jobs, std::ostream& warnings, std::vector<std::string>& notes) {
  StationRuns stations;
  std::vector<Station> named;
  for (const std::string& text : question.places) {
    named.push_back({ResolveParameter(text, "place", prediction, &notes), ""});
  }
  stations.Append(std::move(named));
  // Standard input is wrapped only when station files are named.
  if (!question.files.empty()) {
    DescriptorSource standardInput(STDIN_FILENO, "standard input");
    stations.Append(ReadStationFiles(question.files, standardInput, prediction, question.strict,
                                     warnings, jobs));
  }
  std::vector<Station> tables;
  // Takes the matching entries in the order the places are stored, with no label.
  const auto addTable = [&](PlaceSource source, int fileNumber) {
    for (const Place& place : prediction.files->places.entries) {
      if (place.source == source && place.fileNumber == fileNumber) {
        tables.push_back({place, ""});
      }
    }
  };
  if (list != 0) addTable(PlaceSource::ProgrammedFile, list);
  // The loop runs over the known tables, not those asked for, so their order is fixed and a table
  // named twice is added once.
  for (const auto& [name, source] : OpeningsTables) {
    if (std::find(question.tables.begin(), question.tables.end(), name) != question.tables.end()) {
      addTable(source, 0);
    }
  }
  stations.Append(std::move(tables));
  return stations;
}

}  // namespace

// The length is tested first, so an empty text never reaches text[0]. "3" gives 3; "0" and "12"
// are refused. The result is at least 1, which leaves 0 free to mean no list.
int ParseListOption(const std::string& text) {
  const int count = static_cast<int>(ProgrammedFileCount);
  if (text.size() != 1 || text[0] < '1' || text[0] - '0' > count) {
    throw UsageError("--list: " + text + " is not a programmed path file 1 to " +
                     std::to_string(count));
  }
  return text[0] - '0';
}

void CheckTableOption(const std::string& text) {
  std::vector<std::string> names;
  for (const auto& [name, source] : OpeningsTables) {
    if (text == name) return;
    names.emplace_back(name);
  }
  throw UsageError("--table: \"" + text + "\" is not " + AlternativesText(names));
}

// An empty key passes: it leaves the paths in the list's own order.
void CheckSortOption(const std::string& text) {
  if (text.empty()) return;
  std::vector<std::string> keys;
  for (const char* key : OpeningsSortKeys) {
    if (text == key) return;
    keys.emplace_back(key);
  }
  throw UsageError("--sort: \"" + text + "\" is not " + AlternativesText(keys));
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
  // The prediction is loaded with "json" for both JSON forms, so its format cannot tell them
  // apart; this flag keeps the difference for the switch below.
  const bool jsonLines = common.format == JsonLinesFormatName;
  if (jsonLines) common.format = "json";
  const Prediction prediction = LoadPrediction(common, context);
  std::vector<std::string> notes;
  OpeningsRequest request;
  request.from = FromPlace(common, prediction, &notes);
  // Set before Destinations, which reads the station files with the same number of threads.
  request.jobs = question.jobs > 0 ? question.jobs : DefaultJobs();
  request.stations =
      Destinations(question, list, prediction, request.jobs, context.warnings, notes);
  WriteNotes(context.warnings, notes);
  request.openOnly = question.openOnly;
  request.sort = question.sort;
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

}  // namespace wavco
