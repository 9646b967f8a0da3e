#pragma once

// The hook by which another part of wavco (the MQTT publisher) runs beside the server without
// a change to the serve command:
//
//   - it adds its own options to the serve subcommand (ServeExtension::addOptions), keeping
//     their values itself;
//   - after the parse, ServeExtension::create gives the part to run, or nothing when its
//     options ask for none (a UsageError there is a usage error of the command: exit 2);
//   - the server starts it (BesideServer::Start) once the files are loaded, with a ServeHost
//     that answers the bands document from the files as they change, and stops it
//     (BesideServer::Stop) on SIGTERM or SIGINT, before the process exits with status 0.
//
// The program passes its extensions to AddServeCommand, for example:
//
//   auto url = std::make_shared<std::string>();
//   ServeExtension mqtt{
//       [url](CLI::App& serve) { serve.add_option("--mqtt", *url, "...")->type_name("URL"); },
//       [url]() -> std::unique_ptr<BesideServer> {
//         if (url->empty()) return nullptr;
//         return std::make_unique<Publisher>(*url);  // checks the URL: UsageError
//       }};
//   AddServeCommand(registry, {mqtt});

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/Prediction.h"

namespace wavco {

class CommandRegistry;

// What the server offers a part that runs beside it. Safe to call from any thread.
class ServeHost {
 public:
  virtual ~ServeHost() = default;
  // The /api/bands document (JSON text, byte for byte that of `wavco bands --format json`) for
  // the path from home to `to` (a place as the command takes it; "" for the configuration's
  // default destination) at the moment (UTC), on the files as they now stand. UsageError for a
  // place the tables do not hold; FatalError with the report when the files are damaged and no
  // good copy was ever read.
  virtual std::string BandsDocument(const UtcMoment& moment, const std::string& to) = 0;
  // The files in use: the configuration (the station's call sign, home, destination) and the
  // tables. FatalError as above.
  virtual std::shared_ptr<const LoadedFiles> Files() = 0;
  // One line to the server's log (standard error or --log FILE).
  virtual void Log(const std::string& line) = 0;
};

// A component that lives as long as the server.
class BesideServer {
 public:
  virtual ~BesideServer() = default;
  virtual void Start(ServeHost& host) = 0;
  virtual void Stop() = 0;
};

struct ServeExtension {
  std::function<void(CLI::App& serve)> addOptions;
  std::function<std::unique_ptr<BesideServer>()> create;
};

class LiveFiles;
// The host the server gives its parts, on the files as they change; lines to `log`.
std::unique_ptr<ServeHost> MakeServeHost(LiveFiles& files,
                                         std::function<void(const std::string&)> log);

// wavco serve, with the parts that run beside it.
void AddServeCommand(CommandRegistry& registry, std::vector<ServeExtension> extensions = {});

}  // namespace wavco
