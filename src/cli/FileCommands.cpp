// The commands on the data files: places, sunspots (and sunspots import) and init, each the
// declared parameters of its question.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/Commands.h"
#include "cli/ParameterOptions.h"
#include "model/SettingRanges.h"
#include "questions/QuestionParameters.h"
#include "questions/Questions.h"

namespace wavco {

namespace {

// sunspots import, added below the sunspots command.
void AddSunspotImportCommand(CommandRegistry& registry, CLI::App* sunspots) {
  auto question = std::make_shared<SunspotImportQuestion>();
  CLI::App* import = sunspots->add_subcommand("import", "Refresh SUNSPOT.DAT from SILSO's files");
  // Any number of files is taken and the count checked when the command runs: CLI11 shows a
  // range of counts in the usage line as "(1x)".
  AddParameterOptions(*import, question, SunspotImportParameters());
  import->footer(
      "SN_ms_tot_V2.0.csv is SILSO's 13-month smoothed series, KFprediCM.txt its\n"
      "12-month forecast; either alone is taken too, in either order. Observed months\n"
      "come from the series, forecast months after them; months the files do not give\n"
      "keep the table's numbers. The table keeps the 99 most recent months, each\n"
      "rounded to a whole number, and is replaced atomically; a damaged file changes\n"
      "nothing. SILSO publishes both files, updated on the first of each month, at\n"
      "  https://www.sidc.be/SILSO/DATA/SN_ms_tot_V2.0.csv\n"
      "  https://www.sidc.be/SILSO/FORECASTS/KFprediCM.txt");

  registry.SetRun(import, [question, &registry] {
    return AnswerSunspotImport(*question, registry.Streams().out);
  });
}

}  // namespace

void AddPlacesCommand(CommandRegistry& registry) {
  registry.AddCommand("places", "Find places in the tables", [&registry](CLI::App* command) {
    auto question = std::make_shared<PlacesQuestion>();
    AddParameterOptions(*command, question, PlacesParameters());
    registry.SetRun(command, [question, &registry] {
      const CommandStreams& streams = registry.Streams();
      return AnswerPlaces(*question, FilesOnDisk(streams.now, streams.err), streams.out);
    });
  });
}

void AddSunspotsCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "sunspots", "The sunspot table's months and a date's number", [&registry](CLI::App* command) {
        auto question = std::make_shared<SunspotsQuestion>();
        AddParameterOptions(*command, question, SunspotsParameters());
        command->require_subcommand(0, 1);
        command->footer("The table's keys hold two-digit years: they are shown as " +
                        std::to_string(FirstYear) + " to " + std::to_string(LastYear) +
                        ".\nA month past the table's end gets its end value, 100, with a warning.");

        // The subcommand first: a parse that chose it chose its parent too, and the subcommand's
        // run is the one taken.
        AddSunspotImportCommand(registry, command);

        registry.SetRun(command, [question, &registry] {
          const CommandStreams& streams = registry.Streams();
          return AnswerSunspots(*question, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

void AddInitCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "init", "Make a data folder from the shipped files", [&registry](CLI::App* command) {
        auto question = std::make_shared<InitQuestion>();
        AddParameterOptions(*command, question, InitParameters());
        command->footer(
            "It copies the sample configuration and the data files the folder lacks,\n"
            "never overwriting one. Without DIR: $WAVCO_DATA when it is set, else\n"
            "$XDG_DATA_HOME/wavco or ~/.local/share/wavco. See DATA FOLDER in wavco(1).");
        registry.SetRun(command, [question, &registry] {
          return AnswerInit(*question, registry.Streams().out);
        });
      });
}

}  // namespace wavco
