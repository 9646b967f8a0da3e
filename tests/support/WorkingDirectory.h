#pragma once

#include <filesystem>
#include <string>

namespace wavco {

// A fresh temporary directory made the current directory for the lifetime of the object, as the
// programs read and write their files in the current directory. The previous directory is
// restored and the temporary one removed on destruction.
class WorkingDirectory {
 public:
  WorkingDirectory();
  ~WorkingDirectory();

  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Copies the project's shipped data files (data/*.DAT and the sample configuration) in.
  void CopyShippedData() const;

  // Writes a file in the directory.
  void Write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in the directory; empty when it does not exist.
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace wavco
