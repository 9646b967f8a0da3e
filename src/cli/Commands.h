#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "mqtt/MqttOptions.h"
#include "questions/Options.h"
#include "questions/Prediction.h"
#include "serve/ServeSettings.h"

namespace CLI {
class App;
}

namespace wavco {

// What a command writes to and the moment it runs at.
struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  UtcMoment now;
};

// The commands of wavco: each adds its subcommand and options, and the run that follows a
// parse that chose it.
class CommandRegistry {
 public:
  CommandRegistry(CLI::App& app, const CommandStreams& streams) : app_(app), streams_(streams) {}

  // A new subcommand with the given name and one-line description. Its options are added by
  // `addOptions` only when it is the command the arguments name (AddChosenOptions): every
  // start of wavco would otherwise build the options of every command, most of the work of
  // `wavco --version`.
  void AddCommand(const std::string& name, const std::string& description,
                  std::function<void(CLI::App* command)> addOptions);
  // The options of the command that the first of the arguments that names a command names.
  void AddChosenOptions(const std::vector<std::string>& arguments);
  // The run of a subcommand, called when the parse chose it; it returns the exit status.
  void SetRun(CLI::App* command, std::function<int()> run);
  // Runs the chosen command and gives its exit status; nothing when none was chosen.
  std::optional<int> RunChosen() const;

  const CommandStreams& Streams() const { return streams_; }

 private:
  CLI::App& app_;
  CommandStreams streams_;
  std::vector<std::pair<CLI::App*, std::function<void(CLI::App*)>>> optionAdders_;
  std::vector<std::pair<CLI::App*, std::function<int()>>> runs_;
};

void AddChartCommand(CommandRegistry& registry);
void AddBandsCommand(CommandRegistry& registry);
void AddOpeningsCommand(CommandRegistry& registry);
void AddPlacesCommand(CommandRegistry& registry);
void AddSunspotsCommand(CommandRegistry& registry);
void AddPlotCommand(CommandRegistry& registry);
void AddMapCommand(CommandRegistry& registry);
void AddInitCommand(CommandRegistry& registry);

// What runs the server once its options are checked (see serve/ServeHooks.h): the exit status.
using ServeRunner = std::function<int(const ServeSettings& serve, const MqttSettings& mqtt,
                                      const CommandStreams& streams)>;
// wavco serve, its options checked (a usage error before anything starts), then `run`.
void AddServeCommand(CommandRegistry& registry, ServeRunner run);

// A command added by the program (wavco serve, with the server it runs).
using AddCommandFunction = std::function<void(CommandRegistry& registry)>;

// The whole program on its arguments (without the program's name): the exit status, 0 on
// success, 1 for a missing or damaged file (its report on `err`), 2 for a usage error. The
// commands of `more` follow those of this room.
int RunWavco(const std::vector<std::string>& arguments, const CommandStreams& streams,
             const std::vector<AddCommandFunction>& more = {});

}  // namespace wavco
