#pragma once

#include <string>

#include "mqtt/MqttOptions.h"
#include "questions/Options.h"

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace wavco {

// Adds --data, --from, --date, --time, --ssn, --flux, --freq and --format to a command.
void AddCommonOptions(CLI::App& command, CommonOptions& options);

// Adds --mqtt, --mqtt-user, --mqtt-password-file, --mqtt-prefix, --mqtt-discovery-prefix and
// --mqtt-path (repeatable).
void AddMqttOptions(CLI::App& command, MqttOptions& options);

// Makes every named option of the program and its commands that takes a value refuse an empty
// one, before any other check of it: a script's unset variable must not stand for the default.
void RefuseEmptyValues(CLI::App& app);

// The report of a mistake CLI11 found in the arguments, in the words of the program's own
// reports: "--jobs: \"1e2\" is not a whole number from 1 to 1024", "--date is given 2 times".
std::string UsageMessage(const CLI::ParseError& error);

}  // namespace wavco
