#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "questions/Prediction.h"

namespace wavco {

// The state of one file as the server last saw it.
struct WatchedFile {
  std::string name;      // "WAVCOPRE.CFG", "CTYFL200.DAT", ...
  std::string modified;  // its time of change, "2026-12-25T04:00:00Z"; "" when missing
  bool damaged = false;  // the last reading failed on it: the last good copy stays in use
  std::string report;    // why, as the reader reported it
};

// The configuration and the data files of a folder as they change: the copy in use is replaced
// only by a whole new reading of every file, taken when a file's time, size or identity has
// changed (looked at no more than once a second, before the question that needs them). A
// reading that fails keeps the copy in use, names the file in the status and logs the report
// once; a file that is already damaged at the start leaves no copy, and every question gets the
// report until the files are mended.
class LiveFiles {
 public:
  using Log = std::function<void(const std::string& line)>;
  LiveFiles(std::string directory, Log log);

  // The copy in use, read again first when a file has changed; FatalError with the report when
  // there is no good copy.
  std::shared_ptr<const LoadedFiles> Current();

  // The context of a question asked now: these files, whatever directory it names.
  QuestionContext Context(std::ostream& warnings);

  // The files with their times and states, as of the last look.
  std::vector<WatchedFile> Status();
  // The number of good readings so far (1 after a good start): a new one means new files.
  unsigned Generation();

  const std::string& Directory() const { return directory_; }

 private:
  struct Stamp {
    bool exists = false;
    long long modifiedNs = 0;
    long long size = 0;
    unsigned long long inode = 0;
    unsigned long long device = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::vector<Stamp> Stamps() const;
  void Read(std::vector<Stamp> stamps);

  std::string directory_;
  Log log_;
  std::vector<std::string> names_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point lastLook_;
  std::vector<Stamp> stamps_;
  std::shared_ptr<const LoadedFiles> files_;
  std::string report_;  // the failure of the last reading; "" when it was good
  unsigned generation_ = 0;
};

}  // namespace wavco
