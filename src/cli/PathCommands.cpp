// The commands of one path: chart, bands and plot, each the options of its question.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "questions/PictureOutput.h"
#include "questions/Questions.h"

namespace wavco {

namespace {

// The [[FROM] TO] arguments of a path command, for ResolvePathEnds.
void AddPathEndsArgument(CLI::App& command, std::vector<std::string>& places) {
  command.add_option("places", places, "[FROM] TO (no TO: the default destination)")
      ->type_name("PLACE");
}

}  // namespace

void AddChartCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "chart", "LUF and MUF hour by hour for one path", [&registry](CLI::App* command) {
        auto options = std::make_shared<ChartQuestion>();
        AddPathEndsArgument(*command, options->places);
        AddCommonOptions(*command, options->common);
        registry.SetRun(command, [options, &registry] {
          const CommandStreams& streams = registry.Streams();
          return AnswerChart(*options, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

void AddBandsCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "bands", "Which amateur bands are open, hour by hour", [&registry](CLI::App* command) {
        auto options = std::make_shared<BandsQuestion>();
        AddPathEndsArgument(*command, options->places);
        command
            ->add_option("--band", options->bands,
                         "The bands to show, e.g. 40,20,15 (default: all)")
            ->type_name("LIST");
        command
            ->add_option("-o,--output", options->output,
                         "A picture of the table, .png or .svg; - for stdout")
            ->type_name("FILE");
        command
            ->add_option("--size", options->size, "With -o: width and height (default: 1000x480)")
            ->type_name("WxH");
        command->add_option("--theme", options->theme, "With -o: light (default) or dark colours")
            ->type_name("THEME");
        AddCommonOptions(*command, options->common);
        command->get_option("--format")->description("text, csv or json; with -o: png or svg");
        registry.SetRun(command, [options, &registry] {
          const CommandStreams& streams = registry.Streams();
          if (!options->output.empty()) {
            RefuseOutputOntoInputs(options->output, InputFilePaths(options->common.data));
          }
          return AnswerBands(*options, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

void AddPlotCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "plot", "The 24-hour chart of one path as a picture", [&registry](CLI::App* command) {
        auto options = std::make_shared<PlotQuestion>();
        AddPathEndsArgument(*command, options->places);
        command
            ->add_option("-o,--output", options->output,
                         "The picture file, .png or .svg; - for standard output")
            ->type_name("FILE")
            ->required();
        command
            ->add_option("--size", options->size, "Width and height in pixels (default: 1000x600)")
            ->type_name("WxH");
        command->add_option("--theme", options->theme, "light (default) or dark colours")
            ->type_name("THEME");
        AddCommonOptions(*command, options->common);
        command->get_option("--format")
            ->description("With -o -: png or svg (default: png); otherwise the file's extension");
        registry.SetRun(command, [options, &registry] {
          const CommandStreams& streams = registry.Streams();
          RefuseOutputOntoInputs(options->output, InputFilePaths(options->common.data));
          return AnswerPlot(*options, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}
}  // namespace wavco
