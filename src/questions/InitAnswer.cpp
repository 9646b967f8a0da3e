// wavco init [DIR]: a data folder made from the shipped files, for a packaged install.

#include <filesystem>
#include <system_error>

#include "config/Configuration.h"
#include "locations/DataFiles.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "platform/FileStore.h"
#include "questions/DataFolder.h"
#include "questions/Questions.h"

namespace wavco {

namespace {

// A folder as a shell takes it back: quoted when it holds anything but the usual characters.
std::string ShellWord(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789/._-+,:@%") == std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

void MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw FatalError("Cannot make folder " + folder + ": " + error.message());
  if (!std::filesystem::is_directory(folder, error)) {
    throw FatalError("Cannot make folder " + folder + ": " +
                     std::make_error_code(std::errc::not_a_directory).message());
  }
}

// Whether the commands, given no --data here, read this folder.
bool FoundByDefault(const std::string& folder) {
  try {
    const std::string found = FindDataFolder("");
    std::error_code error;
    return std::filesystem::equivalent(found.empty() ? "." : found, folder, error);
  } catch (const FatalError&) {
    return false;
  }
}

}  // namespace

int AnswerInit(const InitQuestion& question, std::ostream& out) {
  const std::string folder = InitFolder(question.folder);
  const std::string shared = SampleFolder();
  // Every shipped file is read before anything is made, so a damaged install makes nothing.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> names{ConfigurationFileName};
  for (const std::string& name : DataFileNames()) names.push_back(name);
  for (const std::string& name : names) {
    files.emplace_back(name, ReadFileBytes(DataFilePath(shared, name)));
  }
  MakeFolder(folder);
  std::vector<std::string> copied;
  std::vector<std::string> kept;
  for (const auto& [name, bytes] : files) {
    (CreateFileIfAbsent(DataFilePath(folder, name), bytes) ? copied : kept).push_back(name);
  }

  if (copied.empty()) {
    out << folder << " holds every shipped file already; nothing was copied.\n";
  } else if (kept.empty()) {
    out << "Copied the " << copied.size() << " shipped files from " << shared << " to " << folder
        << ".\n";
  } else {
    out << "Copied " << NameList(copied) << " from " << shared << " to " << folder << ";\nkept the "
        << kept.size() << " files already there as they were.\n";
  }
  out << "Next, your station: cd " << ShellWord(folder) << " && wavcoset\n"
      << "Then, for example: wavco chart LONDON, or wavcopre in that folder.\n";
  // A folder other than the one the commands find needs naming to them.
  if (!FoundByDefault(folder)) {
    out << "From elsewhere, wavco reads it with --data " << ShellWord(folder)
        << " or WAVCO_DATA=" << ShellWord(folder) << ".\n";
  }
  return 0;
}

}  // namespace wavco
