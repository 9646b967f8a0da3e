/*
 * Decides which folder the data files are read from and which one `wavco init` fills.
 * FindDataFolder gathers the clues from the environment and the disk, and ChooseDataFolder turns
 * them into a folder or an error without looking at either, so it can be tried on invented clues.
 * InitFolder asks for the option, the variable and the user's folder too, but passes over the
 * current directory and needs no marking file. An empty string means the current directory when
 * ChooseDataFolder returns it, but "none" in the text clues.
 */
#include "questions/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/Configuration.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"

namespace wavco {

namespace {

// A variable that is unset and one that is set to nothing both give "", so callers treat them
// alike.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// With the error code, a folder that is missing or can't be read counts as false instead of
// throwing. An empty name is never held, which lets callers pass an unused `alsoMarkedBy` straight
// in.
bool Holds(const std::string& folder, const std::string& name) {
  std::error_code error;
  return !name.empty() && std::filesystem::is_regular_file(
                              std::filesystem::path(folder.empty() ? "." : folder) / name, error);
}

}  // namespace

std::string ChooseDataFolder(const DataFolderClues& clues, const std::string& sharedFolder) {
  if (!clues.given.empty()) return clues.given;
  if (!clues.environment.empty()) return clues.environment;
  if (clues.hereIsMarked) return "";
  if (!clues.userFolder.empty() && clues.userIsMarked) return clues.userFolder;
  const bool homeless = clues.userFolder.empty();
  const std::string looked =
      homeless ? std::string(" (no home folder: $HOME is not set)") : " or in " + clues.userFolder;
  throw FatalError("no data folder: no --data DIR, no $WAVCO_DATA, and no " + clues.marks +
                   " in the current directory" + looked + "\nwavco: run '" +
                   (homeless ? "wavco init DIR" : "wavco init") + "' to make " +
                   (homeless ? std::string("DIR") : clues.userFolder) +
                   " from the shipped files in " + sharedFolder + ", then wavcoset there");
}

std::string UserDataFolderOf(const std::string& xdgDataHome, const std::string& home) {
  // A relative $XDG_DATA_HOME names no folder of the user's: it is ignored, as desktops do.
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
    // The path is tidied as text only, without asking the disk: "/data//x/../y" gives
    // "/data/y/wavco".
    return (std::filesystem::path(xdgDataHome) / "wavco").lexically_normal().string();
  }
  if (home.empty()) return "";
  return (std::filesystem::path(home) / ".local/share/wavco").lexically_normal().string();
}

std::string UserDataFolder() {
  std::string home = Variable("HOME");
  if (home.empty()) {
    // The lookup gives null for a user id without an entry. Its result lies in storage that a
    // later lookup may overwrite, so the path is copied into `home`.
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
      home = user->pw_dir;
    }
  }
  return UserDataFolderOf(Variable("XDG_DATA_HOME"), home);
}

std::string FindDataFolder(const std::string& given, const std::string& alsoMarkedBy) {
  DataFolderClues clues;
  clues.given = given;
  if (clues.given.empty()) clues.environment = Variable("WAVCO_DATA");
  if (!alsoMarkedBy.empty()) clues.marks += " or " + alsoMarkedBy;
  const auto marked = [&alsoMarkedBy](const std::string& folder) {
    return Holds(folder, ConfigurationFileName) || Holds(folder, alsoMarkedBy);
  };
  // The disk is asked only while nothing stronger has settled the choice. Clues left at their
  // defaults do no harm, because ChooseDataFolder returns before it reaches them.
  if (clues.given.empty() && clues.environment.empty()) {
    clues.hereIsMarked = marked("");
    if (!clues.hereIsMarked) {
      clues.userFolder = UserDataFolder();
      clues.userIsMarked = !clues.userFolder.empty() && marked(clues.userFolder);
    }
  }
  return ChooseDataFolder(clues, SampleFolder());
}

std::string InitFolder(const std::string& given) {
  if (!given.empty()) return given;
  if (std::string environment = Variable("WAVCO_DATA"); !environment.empty()) return environment;
  std::string user = UserDataFolder();
  if (user.empty()) {
    throw FatalError("there is no home folder ($HOME is not set): give the folder, wavco init DIR");
  }
  return user;
}

}  // namespace wavco
