// The commands from home to many places: openings and map, each the options of its question.

#include <unistd.h>

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "questions/PictureOutput.h"
#include "questions/Questions.h"

namespace wavco {

void AddOpeningsCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "openings", "Which paths from home are open at one moment", [&registry](CLI::App* command) {
        auto options = std::make_shared<OpeningsQuestion>();
        command->add_option("places", options->places, "The far ends")->type_name("PLACE");
        command
            ->add_option("--file", options->files, "Stations of a log, CSV or list (- for stdin)")
            ->type_name("FILE")
            ->allow_extra_args(false);
        command->add_option("--list", options->list, "Every place of programmed path file N (1-5)")
            ->type_name("N");
        command
            ->add_option("--table", options->tables,
                         "Every place of a table: cities, states or nations")
            ->type_name("NAME");
        for (const auto& [name, source] : OpeningsTables) {
          const std::string table = name;
          command->add_flag_callback(
              "--" + table, [options, table] { options->tables.push_back(table); },
              "Every place of the " + table + "' table (= --table)");
        }
        command->add_flag("--open", options->openOnly, "Only the open paths");
        command->add_flag("--strict", options->strict,
                          "A --file record without a place is an error");
        command
            ->add_option("--sort", options->sort,
                         "Order: distance, far, muf (highest first) or name")
            ->type_name("KEY");
        command
            ->add_option("--jobs", options->jobs,
                         "Threads computing the paths (default: all cores)")
            ->type_name("N")
            ->check(CLI::Range(1, 1024));
        AddCommonOptions(*command, options->common);
        command->get_option("--format")
            ->description("Output: text, csv, json or jsonl (default: text)");
        registry.SetRun(command, [options, &registry] {
          const CommandStreams& streams = registry.Streams();
          return AnswerOpenings(*options, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

void AddMapCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "map", "A world map of MUF and openings from home", [&registry](CLI::App* command) {
        auto options = std::make_shared<MapQuestion>();
        command
            ->add_option("-o,--output", options->output,
                         "The picture file, .png or .svg (- for standard output); for csv or json "
                         "the file of the numbers (default: standard output)")
            ->type_name("FILE");
        command
            ->add_option("--grid", options->grid,
                         "Cell size in degrees, dividing 180 into whole rows (default: 1)")
            ->type_name("DEG");
        command
            ->add_option("--jobs", options->jobs, "Threads computing the grid (default: all cores)")
            ->type_name("N")
            ->check(CLI::Range(1, 1024));
        command
            ->add_option("--size", options->size, "Width and height in pixels (default: 1200x720)")
            ->type_name("WxH");
        command->add_option("--theme", options->theme, "light (default) or dark colours")
            ->type_name("THEME");
        command
            ->add_option("--projection", options->projection,
                         "equirectangular (default) or azimuthal, centred on home")
            ->type_name("NAME");
        command->add_option("--to", options->to, "A far end: its great-circle path on the picture")
            ->type_name("PLACE");
        AddCommonOptions(*command, options->common);
        command->get_option("--format")
            ->description(
                "csv or json: the grid's numbers instead of a picture; png or svg with -o - "
                "(default: the file's extension)");
        registry.SetRun(command, [options, &registry] {
          const CommandStreams& streams = registry.Streams();
          QuestionContext context = FilesOnDisk(streams.now, streams.err);
          context.showProgress = ::isatty(STDERR_FILENO) != 0;
          RefuseOutputOntoInputs(
              options->output.empty() ? std::string(StandardOutputName) : options->output,
              InputFilePaths(options->common.data));
          return AnswerMap(*options, context, streams.out);
        });
      });
}
}  // namespace wavco
