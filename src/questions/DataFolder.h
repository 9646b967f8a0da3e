#pragma once

#include <string>

#include "config/Configuration.h"

namespace wavco {

// The --data option's help and default, as every command gives them.
inline constexpr const char* DataOptionText = "Data folder";
inline constexpr const char* DataOptionDefault = "see DATA FOLDER in wavco(1)";
inline const std::string DataOptionHelp =
    std::string(DataOptionText) + " (default: " + DataOptionDefault + ")";

// What decides where wavco reads its data files, in the order it is asked.
struct DataFolderClues {
  std::string given;                          // --data DIR; "" when not given
  std::string environment;                    // $WAVCO_DATA; "" when unset
  bool hereIsMarked = false;                  // the current directory holds the marking file
  std::string userFolder;                     // the user's folder (UserDataFolder); "" without one
  bool userIsMarked = false;                  // the user's folder holds the marking file
  std::string marks = ConfigurationFileName;  // what marks a data folder, as the report names it
};

// The folder the data files are read from: --data, then $WAVCO_DATA, then the current
// directory ("") when it holds WAVCOPRE.CFG, then the user's folder when it holds one. With
// none of them it throws FatalError saying where it looked and how to make the user's folder
// from the shipped files in `sharedFolder`.
std::string ChooseDataFolder(const DataFolderClues& clues, const std::string& sharedFolder);

// The user's data folder: $XDG_DATA_HOME/wavco when that is an absolute path, else
// HOME/.local/share/wavco; "" without a home.
std::string UserDataFolderOf(const std::string& xdgDataHome, const std::string& home);

// The same for this process: its environment, the password database's home without $HOME.
std::string UserDataFolder();

// The folder of this process: ChooseDataFolder on its environment and current directory. A
// folder holding WAVCOPRE.CFG is a data folder; for a command that reads one file, holding
// that file (`alsoMarkedBy`) makes one too.
std::string FindDataFolder(const std::string& given, const std::string& alsoMarkedBy = "");

// The folder `wavco init` makes: DIR when given, else $WAVCO_DATA, else the user's folder, so
// that the commands read the folder it made. Throws FatalError without any of them.
std::string InitFolder(const std::string& given);

}  // namespace wavco
