#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "questions/Prediction.h"

namespace wavco {

// The state of one file as the server last read it.
struct WatchedFile {
  std::string name;      // "WAVCOPRE.CFG", "CTYFL200.DAT", ...
  std::string modified;  // its time of change, "2026-12-25T04:00:00Z"; "" when missing
  bool damaged = false;  // the last reading failed on it: the last good copy stays in use
  std::string report;    // why, as the reader reported it
};

// One reading of the files, the one an answer is computed from.
struct FilesInUse {
  std::shared_ptr<const LoadedFiles> files;  // null when no good reading was ever made
  unsigned generation = 0;                   // the number of the good reading: 1, 2, ...
  std::string report;                        // why there is no good reading
};

// The configuration and the data files of a folder as they change. The copy in use is replaced
// only by a whole new reading of every file (ReadCheckedFiles), and only once the files have
// stopped changing: a file whose time, size or identity has changed is read when no file has
// changed for SettleTime, and the new reading is taken when a second reading right after it
// holds the same records and no file changed meanwhile; otherwise the next look tries again.
// So a file rewritten in place is never taken half written, and never mixed with another.
// The files are looked at before a question that needs them, at most every LookInterval, so an
// answer is for the files as they stood well within a second after a change.
//
// A reading that fails (a missing file, one a reader refuses, a damaged configuration or
// sunspot table) keeps the copy in use, names the file in the status and logs the report once;
// a file already damaged at the start leaves no copy, and every question gets the report until
// the files are mended.
class LiveFiles {
 public:
  using Log = std::function<void(const std::string& line)>;
  static constexpr auto LookInterval = std::chrono::milliseconds(200);
  static constexpr auto SettleTime = std::chrono::milliseconds(300);

  LiveFiles(std::string directory, Log log);

  // The reading in use, after a look at the files when one is due.
  FilesInUse InUse();
  // Its files; FatalError with the report when there is no good reading.
  std::shared_ptr<const LoadedFiles> Current();

  // Reads every file again now, changed or not (SIGHUP); false when they are changing still,
  // and are read once they hold still.
  bool ReadAgain();

  // The context of a question on the reading in use now (InUse), or on the given one: every
  // file the answer needs comes from that one reading, whatever directory it names.
  QuestionContext Context(std::ostream& warnings);
  static QuestionContext Context(const FilesInUse& files, std::ostream& warnings);

  // The files with their times and states, as of the last reading.
  std::vector<WatchedFile> Status();
  // The number of the good reading in use (1 after a good start).
  unsigned Generation();

  const std::string& Directory() const { return directory_; }

 private:
  struct Stamp {
    bool exists = false;
    long long modifiedNs = 0;
    long long changedNs = 0;  // the inode's change time, which no program can set back
    long long size = 0;
    unsigned long long inode = 0;
    unsigned long long device = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::vector<Stamp> Stamps() const;
  bool Settled(const std::vector<Stamp>& stamps);
  // Reads the files whose stamps were taken just before. `whole`: twice, and false when the
  // readings differ or a file changed meanwhile; otherwise once, as they stand.
  bool Read(const std::vector<Stamp>& stamps, bool whole);
  FilesInUse InUseLocked() const;

  std::string directory_;
  Log log_;
  std::vector<std::string> names_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point lastLook_;
  std::vector<Stamp> stamps_;   // those of the last reading, good or failed
  std::vector<Stamp> pending_;  // changed stamps not read yet, and since when they hold
  std::chrono::steady_clock::time_point pendingSince_;
  std::shared_ptr<const LoadedFiles> files_;
  std::string report_;  // the failure of the last reading; "" when it was good
  unsigned generation_ = 0;
};

}  // namespace wavco
