#include "serve/LiveFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <thread>

#include "config/Configuration.h"
#include "platform/FatalError.h"
#include "serve/CheckedFiles.h"

namespace wavco {

namespace {

// A folder still changing at the start is waited for this many times SettleTime at most, then
// read as it stands.
constexpr int StartTries = 20;

std::string UtcText(std::time_t seconds) {
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

long long WallClockNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return utc.tm_year + 1900;
}

}  // namespace

LiveFiles::LiveFiles(std::string directory, Log log)
    : directory_(std::move(directory)), log_(std::move(log)) {
  names_.push_back(ConfigurationFileName);
  for (const std::string& name : DataFileNames()) names_.push_back(name);
  std::lock_guard lock(mutex_);
  for (int i = 0; i < StartTries && !Read(Stamps(), true); ++i) {
    std::this_thread::sleep_for(SettleTime);
  }
  if (stamps_.empty()) Read(Stamps(), false);
  lastLook_ = std::chrono::steady_clock::now();
}

std::vector<LiveFiles::Stamp> LiveFiles::Stamps() const {
  std::vector<Stamp> stamps;
  for (const std::string& name : names_) {
    Stamp stamp;
    struct stat info {};
    if (::stat(DataFilePath(directory_, name).c_str(), &info) == 0) {
      stamp.exists = true;
      stamp.modifiedNs =
          static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
      stamp.changedNs =
          static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
      stamp.size = static_cast<long long>(info.st_size);
      stamp.inode = info.st_ino;
      stamp.device = info.st_dev;
    }
    stamps.push_back(stamp);
  }
  return stamps;
}

bool LiveFiles::Settled(const std::vector<Stamp>& stamps) {
  const auto now = std::chrono::steady_clock::now();
  if (stamps != pending_) {
    pending_ = stamps;
    pendingSince_ = now;
  }
  // Still since the look that first saw them; or, by the file system's own clock, changed last
  // that long ago (a look that comes late reads at once).
  if (now - pendingSince_ >= SettleTime) return true;
  long long newest = 0;
  for (const Stamp& stamp : stamps) newest = std::max({newest, stamp.modifiedNs, stamp.changedNs});
  return WallClockNs() - newest >= std::chrono::nanoseconds(SettleTime).count();
}

bool LiveFiles::Read(const std::vector<Stamp>& stamps, bool whole) {
  const int year = CurrentYear();
  try {
    std::shared_ptr<const LoadedFiles> first = ReadCheckedFiles(directory_, year);
    if (whole) {
      const std::shared_ptr<const LoadedFiles> second = ReadCheckedFiles(directory_, year);
      if (Stamps() != stamps || !SameFiles(*first, *second)) return false;
    }
    files_ = std::move(first);
    if (!report_.empty()) log_("wavco serve: the files read again whole; " + directory_);
    report_.clear();
    ++generation_;
  } catch (const FatalError& error) {
    // A file caught in the middle of a change is read again once it holds still; one that
    // holds still and fails is damaged.
    if (whole && Stamps() != stamps) return false;
    const bool repeated = report_ == error.what();
    report_ = error.what();
    if (!repeated) {
      log_("wavco serve: " + report_ +
           (files_ ? " (the last good copy stays in use)" : " (no good copy: questions get 503)"));
    }
  }
  stamps_ = stamps;
  pending_.clear();
  return true;
}

FilesInUse LiveFiles::InUseLocked() const { return {files_, generation_, report_}; }

FilesInUse LiveFiles::InUse() {
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ >= LookInterval) {
    lastLook_ = now;
    const std::vector<Stamp> stamps = Stamps();
    if (stamps == stamps_) {
      pending_.clear();
    } else if (Settled(stamps)) {
      Read(stamps, true);
    }
  }
  return InUseLocked();
}

std::shared_ptr<const LoadedFiles> LiveFiles::Current() {
  FilesInUse files = InUse();
  if (!files.files) throw FatalError(files.report);
  return std::move(files.files);
}

bool LiveFiles::ReadAgain() {
  std::lock_guard lock(mutex_);
  lastLook_ = std::chrono::steady_clock::now();
  return Read(Stamps(), true);
}

QuestionContext LiveFiles::Context(const FilesInUse& files, std::ostream& warnings) {
  const auto reading = [files](const std::string&) {
    if (!files.files) throw FatalError(files.report);
    return files.files;
  };
  const auto sunspots = [reading](const std::string& directory) {
    const std::shared_ptr<const LoadedFiles> loaded = reading(directory);
    return std::shared_ptr<const LocationTable>(loaded, &loaded->tables.sunspots);
  };
  return {reading, sunspots, UtcNow(), warnings};
}

QuestionContext LiveFiles::Context(std::ostream& warnings) { return Context(InUse(), warnings); }

std::vector<WatchedFile> LiveFiles::Status() {
  std::lock_guard lock(mutex_);
  std::vector<WatchedFile> files;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    WatchedFile file;
    file.name = names_[i];
    if (stamps_[i].exists) {
      file.modified = UtcText(static_cast<std::time_t>(stamps_[i].modifiedNs / 1000000000LL));
    }
    // A report names its file by its path.
    const std::string path = DataFilePath(directory_, file.name);
    if (!report_.empty() && report_.find(path) != std::string::npos) {
      file.damaged = true;
      file.report = report_;
    } else if (!stamps_[i].exists) {
      file.damaged = true;
      file.report = "Cannot read file " + path + ": it is missing";
    }
    files.push_back(std::move(file));
  }
  return files;
}

unsigned LiveFiles::Generation() {
  std::lock_guard lock(mutex_);
  return generation_;
}

}  // namespace wavco
