// The commands of one path: chart, bands and plot, each the declared parameters of its question.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/Commands.h"
#include "cli/ParameterOptions.h"
#include "questions/PictureOutput.h"
#include "questions/QuestionParameters.h"
#include "questions/Questions.h"

namespace wavco {

void AddChartCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "chart", "LUF and MUF hour by hour for one path", [&registry](CLI::App* command) {
        auto question = std::make_shared<ChartQuestion>();
        AddParameterOptions(*command, question, ChartParameters());
        registry.SetRun(command, [question, &registry] {
          const CommandStreams& streams = registry.Streams();
          return AnswerChart(*question, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

void AddBandsCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "bands", "Which amateur bands are open, hour by hour", [&registry](CLI::App* command) {
        auto question = std::make_shared<BandsQuestion>();
        AddParameterOptions(*command, question, BandsParameters());
        registry.SetRun(command, [question, &registry] {
          const CommandStreams& streams = registry.Streams();
          if (!question->output.empty()) {
            RefuseOutputOntoInputs(question->output, InputFilePaths(question->common.data));
          }
          return AnswerBands(*question, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

void AddPlotCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "plot", "The 24-hour chart of one path as a picture", [&registry](CLI::App* command) {
        auto question = std::make_shared<PlotQuestion>();
        AddParameterOptions(*command, question, PlotParameters());
        registry.SetRun(command, [question, &registry] {
          const CommandStreams& streams = registry.Streams();
          RefuseOutputOntoInputs(question->output, InputFilePaths(question->common.data));
          return AnswerPlot(*question, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

}  // namespace wavco
