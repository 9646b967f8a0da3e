#include "support/WorkingDirectory.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace wavco {

WorkingDirectory::WorkingDirectory() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "wavco-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WorkingDirectory::CopyShippedData() const {
  const std::filesystem::path data = WAVCO_SHIPPED_DATA_DIR;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".DAT" || name == "WAVCOPRE.CFG") {
      std::filesystem::copy_file(entry.path(), path_ / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

void WorkingDirectory::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::string WorkingDirectory::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace wavco
