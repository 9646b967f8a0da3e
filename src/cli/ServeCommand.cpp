// wavco serve: its options and those of the MQTT publisher beside it, checked before the server
// is started.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "questions/DataFolder.h"

namespace wavco {

void AddMqttOptions(CLI::App& command, MqttOptions& options) {
  command.add_option("--mqtt", options.url, "Publish band conditions: mqtt[s]://HOST[:PORT]")
      ->type_name("URL");
  command.add_option("--mqtt-user", options.user, "The user name at the broker")->type_name("NAME");
  command
      .add_option("--mqtt-password-file", options.passwordFile,
                  "Its password's file (only you may read it)")
      ->type_name("FILE");
  command.add_option("--mqtt-prefix", options.prefix, "Topics PREFIX/CALL/... (default: wavco)")
      ->type_name("PREFIX");
  command
      .add_option("--mqtt-discovery-prefix", options.discoveryPrefix,
                  "Discovery topics' prefix (default: homeassistant)")
      ->type_name("PREFIX");
  command.add_option("--mqtt-path", options.paths, "Publish the path to PLACE too (repeatable)")
      ->type_name("PLACE")
      ->allow_extra_args(false);
}

void AddServeCommand(CommandRegistry& registry, ServeRunner run) {
  registry.AddCommand(
      "serve", "The predictions over HTTP, with a dashboard", [&registry, run](CLI::App* command) {
        auto options = std::make_shared<ServeOptions>();
        auto mqtt = std::make_shared<MqttOptions>();
        command
            ->add_option("--listen", options->listen,
                         "ADDRESS:PORT, or none (default: 127.0.0.1:8073)")
            ->type_name("ADDR");
        command->add_option("--data", options->data, DataOptionHelp)->type_name("DIR");
        command->add_option("--threads", options->threads, "HTTP threads (default: one a core)")
            ->type_name("N");
        command->add_option("--log", options->log, "The request log, a file or - (default: -)")
            ->type_name("FILE");
        command
            ->add_option("--rig", options->rig,
                         "Follow rigctld at HOST[:PORT] (default port: 4532)")
            ->type_name("HOST");
        AddMqttOptions(*command, *mqtt);
        registry.SetRun(command, [options, mqtt, run, &registry] {
          const ServeSettings settings = CheckServeOptions(*options);
          return run(settings, CheckMqttSettings(*mqtt), registry.Streams());
        });
      });
}

}  // namespace wavco
