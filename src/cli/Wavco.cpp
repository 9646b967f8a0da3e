#include <CLI/CLI.hpp>

#include <algorithm>
#include <new>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "questions/UsageError.h"

namespace wavco {

namespace {

constexpr const char* SeeHelp = "see 'wavco --help'";

int ReportUsage(std::ostream& err, const std::string& message,
                const std::vector<std::string>& details = {}) {
  err << "wavco: " << message << '\n';
  for (const std::string& line : details) err << line << '\n';
  err << SeeHelp << '\n';
  return 2;
}

// CLI11's messages as one line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

void CommandRegistry::AddCommand(const std::string& name, const std::string& description,
                                 std::function<void(CLI::App* command)> addOptions) {
  optionAdders_.emplace_back(app_.add_subcommand(name, description), std::move(addOptions));
}

void CommandRegistry::AddChosenOptions(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    for (const auto& [command, addOptions] : optionAdders_) {
      if (command->get_name() == argument) {
        addOptions(command);
        return;
      }
    }
  }
}

void CommandRegistry::SetRun(CLI::App* command, std::function<int()> run) {
  runs_.emplace_back(command, std::move(run));
}

std::optional<int> CommandRegistry::RunChosen() const {
  for (const auto& [command, run] : runs_) {
    if (command->parsed()) return run();
  }
  return std::nullopt;
}

int RunWavco(const std::vector<std::string>& arguments, const CommandStreams& streams,
             const std::vector<AddCommandFunction>& more) {
  CLI::App app("HF radio propagation predictions: the model, files and numbers of wavcopre",
               "wavco");
  const std::string version = "wavco " + std::string(ProgramVersion());
  app.set_version_flag("--version", version);
  app.require_subcommand(0, 1);
  app.footer("See wavco(1) for places, outputs and the JSON fields.");

  CommandRegistry registry(app, streams);
  // Every command, in the order --help lists them.
  AddChartCommand(registry);
  AddBandsCommand(registry);
  AddOpeningsCommand(registry);
  AddPlacesCommand(registry);
  AddSunspotsCommand(registry);
  AddPlotCommand(registry);
  AddMapCommand(registry);
  AddInitCommand(registry);
  for (const AddCommandFunction& add : more) add(registry);
  registry.AddChosenOptions(arguments);
  RefuseEmptyValues(app);

  try {
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
    if (const std::optional<int> status = registry.RunChosen()) return *status;
    // No command: the overview, as a usage error.
    streams.err << app.help();
    return 2;
  } catch (const CLI::CallForHelp&) {
    streams.out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    streams.out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion&) {
    streams.out << version << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    const UsageError usage(OneLine(UsageMessage(error)));
    return ReportUsage(streams.err, usage.what());
  } catch (const UsageError& error) {
    return ReportUsage(streams.err, error.what(), error.Details());
  } catch (const FatalError& error) {
    streams.err << "wavco: " << error.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    // Memory refused (a limit, a large grid or picture): nothing half made is published.
    streams.err << "wavco: not enough memory\n";
    return 1;
  }
}

}  // namespace wavco
