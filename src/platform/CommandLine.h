#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wavco {

// The version of the programs, as --version prints it.
std::string_view ProgramVersion();

// The command line of a program that takes no arguments: "--help" prints the help text to
// standard output, "--version" the program's name and version, and either gives exit status
// 0; any other argument, or more than one, prints "NAME: takes no arguments; see 'NAME
// --help'" to standard error and gives 2. Without arguments there is no status: the program
// runs.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::string_view name,
                                     std::string_view help);

// The folder that holds the shipped data files and the sample configuration (the file named
// `sampleFile`): PREFIX/share/wavco beside the program, in an installed tree as in the build
// tree (where it leads to the checkout's data folder), else the folder the build installs
// them to.
std::string SharedDataFolder(std::string_view sampleFile);

}  // namespace wavco
