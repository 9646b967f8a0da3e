#pragma once

#include <string>

#include "config/Configuration.h"
#include "console/Console.h"

namespace wavco {

// The configuration the installer starts from: the file as ReadConfiguration reads it, or,
// when no file exists yet, an empty one (no texts, all coordinates 0, colours 7 on 0, the
// reserved numbers 0), so that the first configuration of an installation can be made. A file
// that exists but cannot be read, or ends early, throws FatalError as ReadConfiguration does.
Configuration ReadStartingConfiguration(const std::string& path = ConfigurationFileName);

// The whole installer: reads the starting configuration, shows the opening screen, and unless
// the operator quits there with Q, asks for the monitor type, call sign, home location and
// default location and replaces the file with the answers. The file is untouched until the
// last step, and replaced atomically then; a failed write throws FatalError and leaves it as
// it was.
void RunInstaller(Console& console, const std::string& path = ConfigurationFileName);

// The same on a configuration already read, so that a program can read the file before it
// takes over the terminal. Only the reserved numbers are carried over; the answers replace
// every other field.
void RunInstaller(Console& console, Configuration configuration, const std::string& path);

}  // namespace wavco
