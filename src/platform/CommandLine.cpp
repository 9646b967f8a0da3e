#include "platform/CommandLine.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace wavco {
namespace {

bool HoldsSampleConfiguration(const std::filesystem::path& folder, std::string_view sampleFile) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / sampleFile, error);
}

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

std::string_view ProgramVersion() { return WAVCO_VERSION; }

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::string_view name,
                                     std::string_view help) {
  if (argc <= 1) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") {
    Write(stdout, help);
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    Write(stdout, std::string(name) + " " + std::string(ProgramVersion()) + "\n");
    return 0;
  }
  Write(stderr,
        std::string(name) + ": takes no arguments; see '" + std::string(name) + " --help'\n");
  return 2;
}

std::string SharedDataFolder(std::string_view sampleFile) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside =
        (program.parent_path() / WAVCO_SHARED_DATA).lexically_normal();
    if (HoldsSampleConfiguration(beside, sampleFile)) return beside.string();
  }
  return WAVCO_INSTALLED_DATA;
}

}  // namespace wavco
