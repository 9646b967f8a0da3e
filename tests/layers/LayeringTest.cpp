// The layering of src/: every include of a project header ("folder/Header.h") is one that
// src/layers.txt allows its folder, and the allowed map itself runs top down without a cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wavco {
namespace {

namespace fs = std::filesystem;

// Each folder and the folders it may include besides its own.
using LayerMap = std::map<std::string, std::set<std::string>>;

// The map from its text: "folder: other other ..." lines; "#" starts a comment. A line that is
// not of that form is reported in `errors`.
LayerMap ParseLayerMap(const std::string& text, std::vector<std::string>& errors) {
  LayerMap map;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::size_t colon = line.find(':');
    std::istringstream head(line.substr(0, colon));
    std::string folder;
    std::string extra;
    head >> folder;
    if (colon == std::string::npos || folder.empty() || (head >> extra)) {
      errors.push_back("layers.txt:" + std::to_string(number) + ": not \"folder: folders\"");
      continue;
    }
    std::set<std::string>& allowed = map[folder];
    std::istringstream rest(line.substr(colon + 1));
    for (std::string other; rest >> other;) allowed.insert(other);
  }
  return map;
}

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text.empty() ? "nothing" : text;
}

// The includes of one source (`path` below src/, "cli/Wavco.cpp") that the map does not allow,
// each as "src/PATH:LINE: ..." naming the include and what its folder may include.
std::vector<std::string> IncludeViolations(const LayerMap& map, const std::string& path,
                                           const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/[^"]*")");
  const std::string folder = path.substr(0, path.find('/'));
  const auto entry = map.find(folder);
  std::vector<std::string> violations;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string target = match[1];
    if (target == folder) continue;
    const std::string where = "src/" + path + ":" + std::to_string(number) + ": ";
    if (entry == map.end()) {
      violations.push_back(where + "folder " + folder + " has no line in src/layers.txt");
    } else if (!entry->second.contains(target)) {
      violations.push_back(where + match[0].str() + ": " + folder + " may include only " +
                           Joined(entry->second));
    }
  }
  return violations;
}

// Each cycle of the map as "a -> b -> a", and each named folder that has no line of its own.
std::vector<std::string> MapFaults(const LayerMap& map) {
  std::vector<std::string> faults;
  for (const auto& [folder, allowed] : map) {
    for (const std::string& other : allowed) {
      if (!map.contains(other))
        faults.push_back(folder + " names " + other + ", which has no line");
    }
  }
  // Depth-first from every folder; a folder met again on the current chain closes a cycle.
  std::set<std::string> done;
  std::vector<std::string> chain;
  auto visit = [&](auto&& self, const std::string& folder) -> void {
    const auto onChain = std::find(chain.begin(), chain.end(), folder);
    if (onChain != chain.end()) {
      std::string cycle;
      for (auto it = onChain; it != chain.end(); ++it) cycle += *it + " -> ";
      faults.push_back("cycle: " + cycle + folder);
      return;
    }
    if (done.contains(folder) || !map.contains(folder)) return;
    chain.push_back(folder);
    for (const std::string& other : map.at(folder)) self(self, other);
    chain.pop_back();
    done.insert(folder);
  };
  for (const auto& entry : map) visit(visit, entry.first);
  return faults;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text;
}

const fs::path SourceRoot = fs::path(WAVCO_SOURCE_DIR) / "src";

LayerMap TreeMap() {
  std::vector<std::string> errors;
  const LayerMap map = ParseLayerMap(FileText(SourceRoot / "layers.txt"), errors);
  EXPECT_TRUE(errors.empty()) << Lines(errors);
  return map;
}

TEST(Layering, EveryIncludeOfTheSourcesIsAllowed) {
  const LayerMap map = TreeMap();
  std::vector<std::string> paths;
  for (const auto& file : fs::recursive_directory_iterator(SourceRoot)) {
    const std::string extension = file.path().extension().string();
    if (!file.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    paths.push_back(fs::relative(file.path(), SourceRoot).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  ASSERT_GT(paths.size(), 100u) << "the sources were not found below " << SourceRoot;
  std::vector<std::string> violations;
  for (const std::string& path : paths) {
    for (std::string& v : IncludeViolations(map, path, FileText(SourceRoot / path))) {
      violations.push_back(std::move(v));
    }
  }
  EXPECT_TRUE(violations.empty()) << Lines(violations);
}

TEST(Layering, TheMapRunsTopDown) {
  const LayerMap map = TreeMap();
  EXPECT_TRUE(MapFaults(map).empty()) << Lines(MapFaults(map));
  for (const auto& folder : fs::directory_iterator(SourceRoot)) {
    if (folder.is_directory()) {
      EXPECT_TRUE(map.contains(folder.path().filename().string()))
          << "src/" << folder.path().filename().string() << " has no line in src/layers.txt";
    }
  }
}

// The folders a folder may reach through the map, itself left out.
std::set<std::string> Reached(const LayerMap& map, const std::string& folder) {
  std::set<std::string> reached;
  std::vector<std::string> next{folder};
  while (!next.empty()) {
    const std::string at = next.back();
    next.pop_back();
    if (!map.contains(at)) continue;
    for (const std::string& other : map.at(at)) {
      if (reached.insert(other).second) next.push_back(other);
    }
  }
  return reached;
}

// The questions are for any door, and the doors stand apart: the HTTP server and the MQTT
// publisher never reach the command line, and the questions reach no door. The library of the
// command line (CLI11) is seen by cli alone.
TEST(Layering, TheQuestionsAndTheDoorsStandApart) {
  const LayerMap map = TreeMap();
  const std::pair<const char*, const char*> forbidden[] = {{"serve", "cli"},
                                                           {"mqtt", "cli"},
                                                           {"questions", "cli"},
                                                           {"questions", "serve"},
                                                           {"questions", "mqtt"}};
  for (const auto& [folder, door] : forbidden) {
    EXPECT_FALSE(Reached(map, folder).contains(door))
        << "src/layers.txt lets " << folder << " reach " << door;
  }
  std::vector<std::string> seen;
  for (const auto& file : fs::recursive_directory_iterator(SourceRoot)) {
    if (!file.is_regular_file()) continue;
    const std::string path = fs::relative(file.path(), SourceRoot).generic_string();
    if (path.starts_with("cli/") || path.starts_with("../")) continue;
    if (FileText(file.path()).find("#include <CLI/") != std::string::npos) seen.push_back(path);
  }
  EXPECT_TRUE(seen.empty()) << "CLI11 outside src/cli:\n" << Lines(seen);
}

TEST(Layering, NamesTheFileAndLineOfAnIncludeTheMapDoesNotAllow) {
  std::vector<std::string> errors;
  const LayerMap map = ParseLayerMap("low:\nmid: low  # comment\ntop: mid\n", errors);
  ASSERT_TRUE(errors.empty()) << Lines(errors);
  struct Case {
    const char* path;
    const char* text;
    std::vector<std::string> violations;
  };
  const Case cases[] = {
      {"mid/A.cpp", "#include \"mid/A.h\"\n#include <vector>\n#include \"low/B.h\"\n", {}},
      {"mid/A.cpp",
       "// A.\n#include \"low/B.h\"\n  #  include \"top/C.h\"\n",
       {"src/mid/A.cpp:3:   #  include \"top/C.h\": mid may include only low"}},
      // Only what a folder names directly: top reaches low through mid alone.
      {"top/T.h",
       "#include \"low/B.h\"\n",
       {"src/top/T.h:1: #include \"low/B.h\": top may "
        "include only mid"}},
      {"low/B.cpp", "// #include \"top/C.h\" in a comment\n#include \"CoastlineText.h\"\n", {}},
      {"new/N.cpp",
       "#include \"low/B.h\"\n",
       {"src/new/N.cpp:1: folder new has no line in src/layers.txt"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IncludeViolations(map, c.path, c.text), c.violations) << c.path << "\n" << c.text;
  }
}

TEST(Layering, FindsACycleAndAMalformedLineOfTheMap) {
  std::vector<std::string> errors;
  const LayerMap map = ParseLayerMap("low: top\nmid: low\ntop: mid gone\nnot a line\n", errors);
  EXPECT_EQ(errors, std::vector<std::string>{"layers.txt:4: not \"folder: folders\""});
  EXPECT_EQ(MapFaults(map), (std::vector<std::string>{"top names gone, which has no line",
                                                      "cycle: low -> top -> mid -> low"}));
}

}  // namespace
}  // namespace wavco
