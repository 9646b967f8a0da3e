#include "serve/LiveFiles.h"

#include <sys/stat.h>

#include <ctime>

#include "config/Configuration.h"
#include "platform/FatalError.h"

namespace wavco {

namespace {

constexpr auto LookInterval = std::chrono::seconds(1);

std::string UtcText(std::time_t seconds) {
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

LiveFiles::LiveFiles(std::string directory, Log log)
    : directory_(std::move(directory)), log_(std::move(log)) {
  names_.push_back(ConfigurationFileName);
  for (const std::string& name : DataFileNames()) names_.push_back(name);
  std::lock_guard lock(mutex_);
  lastLook_ = std::chrono::steady_clock::now();
  Read(Stamps());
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
      stamp.size = static_cast<long long>(info.st_size);
      stamp.inode = info.st_ino;
      stamp.device = info.st_dev;
    }
    stamps.push_back(stamp);
  }
  return stamps;
}

void LiveFiles::Read(std::vector<Stamp> stamps) {
  stamps_ = std::move(stamps);
  try {
    files_ = ReadFiles(directory_);
    if (!report_.empty()) log_("wavco serve: the files read again whole; " + directory_);
    report_.clear();
    ++generation_;
  } catch (const FatalError& error) {
    report_ = error.what();
    log_("wavco serve: " + report_ +
         (files_ ? " (the last good copy stays in use)" : " (no good copy: questions get 503)"));
  }
}

std::shared_ptr<const LoadedFiles> LiveFiles::Current() {
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ >= LookInterval) {
    lastLook_ = now;
    std::vector<Stamp> stamps = Stamps();
    if (stamps != stamps_) Read(std::move(stamps));
  }
  if (!files_) throw FatalError(report_);
  return files_;
}

QuestionContext LiveFiles::Context(std::ostream& warnings) {
  const auto sunspots = [this](const std::string&) {
    const std::shared_ptr<const LoadedFiles> files = Current();
    return std::shared_ptr<const LocationTable>(files, &files->tables.sunspots);
  };
  return {[this](const std::string&) { return Current(); }, sunspots, UtcNow(), warnings};
}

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
