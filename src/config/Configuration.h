#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/ByteSource.h"

namespace wavco {

inline constexpr const char* ConfigurationFileName = "WAVCOPRE.CFG";

// The folder of the shipped data files and the sample configuration (SharedDataFolder).
std::string SampleFolder();

// How to set up a folder for the programs, for a report: "run wavcoset PLACE, or copy
// WAVCOPRE.CFG and the .DAT files from FOLDER", PLACE "here" or "there".
std::string SetUpAdvice(std::string_view place);

// The installation's settings, as the installer writes them and both programs read them.
// Degrees; latitude north positive, longitude WEST positive.
struct Configuration {
  float monitorType = 0;  // 1 colour, 0 monochrome; read and carried, not used
  float foreground = 7;
  float background = 0;
  std::string callSign;
  std::string homeName;
  float homeLatitude = 0;
  float homeLongitude = 0;
  std::string defaultName;
  float defaultLatitude = 0;
  float defaultLongitude = 0;
  // Six numbers that neither program interprets. The installer writes them back exactly as
  // they stood in the file it read, so their texts are kept beside their values.
  std::array<float, 6> reserved{};
  std::array<std::string, 6> reservedText{"0", "0", "0", "0", "0", "0"};
};

// Reads the 16 fields in order, and nothing of the file after them. A missing or unreadable
// file, one that is not a regular file, or one that ends before all fields are read, throws
// FatalError naming the file.
Configuration ReadConfiguration(const std::string& path = ConfigurationFileName);

// The same on bytes from another source, a file already opened or bytes in memory; a report
// names the file by `path`.
Configuration ParseConfiguration(ByteSource& source, const std::string& path);
Configuration ParseConfiguration(std::string_view bytes, const std::string& path);

// The five CR LF lines of the file for a configuration.
std::string FormatConfiguration(const Configuration& configuration);

// Replaces the file atomically with FormatConfiguration; a failure throws FatalError and leaves
// the old file as it was.
void WriteConfiguration(const Configuration& configuration,
                        const std::string& path = ConfigurationFileName);

}  // namespace wavco
