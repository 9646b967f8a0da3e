// The commands from home to many places: openings and map, each the declared parameters of its
// question.

#include <unistd.h>

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/Commands.h"
#include "cli/ParameterOptions.h"
#include "questions/PictureOutput.h"
#include "questions/QuestionParameters.h"
#include "questions/Questions.h"

namespace wavco {

void AddOpeningsCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "openings", "Which paths from home are open at one moment", [&registry](CLI::App* command) {
        auto question = std::make_shared<OpeningsQuestion>();
        AddParameterOptions(*command, question, OpeningsParameters());
        registry.SetRun(command, [question, &registry] {
          const CommandStreams& streams = registry.Streams();
          return AnswerOpenings(*question, FilesOnDisk(streams.now, streams.err), streams.out);
        });
      });
}

void AddMapCommand(CommandRegistry& registry) {
  registry.AddCommand(
      "map", "A world map of MUF and openings from home", [&registry](CLI::App* command) {
        auto question = std::make_shared<MapQuestion>();
        AddParameterOptions(*command, question, MapParameters());
        registry.SetRun(command, [question, &registry] {
          const CommandStreams& streams = registry.Streams();
          QuestionContext context = FilesOnDisk(streams.now, streams.err);
          context.showProgress = ::isatty(STDERR_FILENO) != 0;
          RefuseOutputOntoInputs(
              question->output.empty() ? std::string(StandardOutputName) : question->output,
              InputFilePaths(question->common.data));
          return AnswerMap(*question, context, streams.out);
        });
      });
}

}  // namespace wavco
