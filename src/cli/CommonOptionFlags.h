#pragma once

#include <string>

#include "mqtt/MqttOptions.h"

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace wavco {

// Adds --mqtt, --mqtt-user, --mqtt-password-file, --mqtt-prefix, --mqtt-discovery-prefix and
// --mqtt-path (repeatable).
void AddMqttOptions(CLI::App& command, MqttOptions& options);

// Makes every named option of the program and its commands that takes a value refuse an empty
// one, before any other check of it: a script's unset variable must not stand for the default.
void RefuseEmptyValues(CLI::App& app);

// The report of a mistake CLI11 found in the arguments, in the words of the program's own
// reports: "--date is given 2 times; give it once", "--ssn needs a value"; the forms of CLI11's
// range, member and exclusion checks too, for the options that use them.
std::string UsageMessage(const CLI::ParseError& error);

}  // namespace wavco
