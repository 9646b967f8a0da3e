#include "platform/FileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/FatalError.h"
#include "platform/FileCalls.h"
#include "platform/FileNames.h"

namespace wavco {
namespace {

constexpr char TemporaryPrefix[] = ".wavco-";
constexpr std::size_t TemporarySuffixLength = 6;
// Tries at a fresh temporary name before the write is given up.
constexpr int NameAttempts = 100;

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw FatalError(what + " " + path + ": " + Reason(error));
}

[[noreturn]] void NotARegularFile(const std::string& path) {
  throw FatalError("Cannot read file " + path + ": not a regular file");
}

// Opens the file for reading; -1 when it does not exist and `absentIsNone`. A FIFO opened
// without O_NONBLOCK would wait for a writer, and a device could block too, so the open does
// not block, the type is checked and only then is O_NONBLOCK cleared for the reads.
int OpenRegularFile(const std::string& path, bool absentIsNone) {
  const int fd =
      CurrentFileCalls().openFile(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT && absentIsNone) return -1;
    // A socket cannot be opened at all (ENXIO); say what it is rather than why open failed.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
      NotARegularFile(path);
    }
    Fail("Cannot open file", path, error);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    Fail("Cannot read file", path, error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    if (S_ISDIR(status.st_mode)) Fail("Cannot read file", path, EISDIR);
    NotARegularFile(path);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    Fail("Cannot read file", path, error);
  }
  return fd;
}

// Holds back the signals that end the program while a file is being replaced, so that their
// handler never leaves a temporary file behind: the signal arrives when the replacement is
// complete or abandoned, and the file is then the old one or the whole new one.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The permissions the new file gets: those of the file it replaces, or the usual ones of a
// new data file rather than the 0600 of a temporary file.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the rename itself durable. The file is already in place when this runs, so a failure
// here changes nothing the program could report or mend.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool IsTemporaryName(std::string_view name) {
  const std::string_view prefix = TemporaryPrefix;
  if (name.size() != prefix.size() + TemporarySuffixLength ||
      name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  for (const char c : name.substr(prefix.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A temporary file in the directory, the one mkostemp would make: ".wavco-" and six letters
// or digits.
std::string TemporaryName(const std::string& directory) {
  static constexpr char Alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof Alphabet - 2);
  std::string name = directory + "/" + TemporaryPrefix;
  for (std::size_t i = 0; i < TemporarySuffixLength; ++i) name += Alphabet[pick(generator)];
  return name;
}

// Removes the temporary files of writes that were killed before their rename. A write holds
// an exclusive lock on its temporary file until the rename is done, and the system drops the
// lock of a killed process; so a temporary file that can be locked is one nobody writes any
// more. Only regular files of this user are touched. Nothing here can fail the write.
void RemoveStaleTemporaries(const std::string& directory) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return;
  const int directoryFd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const int fd = ::openat(directoryFd, entry->d_name,
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(directoryFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      ::unlinkat(directoryFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

// The new file while it is written. `fd` is written and closed through the seam; `lockFd`, a
// duplicate, keeps the lock that marks the file as in use until the rename is done. `name` is
// empty while the file has none.
class NewFile {
 public:
  // `path` is the name reports give, `target` the file renamed over.
  NewFile(std::string path, std::string target, const std::string& directory)
      : path_(std::move(path)), target_(std::move(target)) {
    const FileCalls& calls = CurrentFileCalls();
    fd_ = calls.makeUnnamed(directory.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ >= 0) {
      Lock();
      return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) Abandon(errno);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
      name_ = directory + "/" + TemporaryPrefix + "XXXXXX";
      fd_ = calls.makeTemporary(name_.data(), O_CLOEXEC);
      if (fd_ < 0) {
        name_.clear();
        Abandon(errno);
      }
      // Another write's clean-up may have taken the file between its making and the lock.
      if (Lock()) return;
      Discard();
    }
    Abandon(EEXIST);
  }
  ~NewFile() { Discard(); }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  [[noreturn]] void Abandon(int error) {
    Discard();
    Fail("Cannot write file", path_, error);
  }

  int Descriptor() const { return fd_; }

  // Gives a complete unnamed file its temporary name.
  void Name(const std::string& directory) {
    if (!name_.empty()) return;
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
      std::string name = TemporaryName(directory);
      if (CurrentFileCalls().linkFile(fd_, name.c_str()) == 0) {
        name_ = std::move(name);
        return;
      }
      if (errno != EEXIST) Abandon(errno);
    }
    Abandon(EEXIST);
  }

  void Close() {
    const int fd = std::exchange(fd_, -1);
    if (CurrentFileCalls().closeFile(fd) != 0) Abandon(errno);
  }

  void RenameOver() {
    if (CurrentFileCalls().renameFile(name_.c_str(), target_.c_str()) != 0) Abandon(errno);
    name_.clear();
    Discard();
  }

  // Gives the complete file the path as its name unless a file of that name exists; false
  // then, and the existing file is left as it was. A named temporary file is removed either way.
  bool LinkWhereAbsent() {
    const int linked = name_.empty() ? CurrentFileCalls().linkFile(fd_, target_.c_str())
                                     : ::link(name_.c_str(), target_.c_str());
    if (linked != 0 && errno != EEXIST) Abandon(errno);
    Discard();
    return linked == 0;
  }

 private:
  // Locks the file through a duplicate descriptor; false when the file lost its name to
  // another write's clean-up. A file system without locks gets no lock, and its clean-up
  // cannot lock a file either, so it removes none.
  bool Lock() {
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (lockFd_ < 0) Abandon(errno);
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
    struct stat status {};
    return name_.empty() || (::fstat(lockFd_, &status) == 0 && status.st_nlink > 0);
  }

  void Discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!name_.empty()) ::unlink(std::exchange(name_, std::string()).c_str());
    if (lockFd_ >= 0) ::close(std::exchange(lockFd_, -1));
  }

  std::string path_;    // the name reports give
  std::string target_;  // the file it replaces
  std::string name_;
  int fd_ = -1;
  int lockFd_ = -1;
};

void WriteAll(NewFile& file, const char* bytes, std::size_t count) {
  const FileCalls& calls = CurrentFileCalls();
  std::size_t written = 0;
  while (written < count) {
    const ssize_t put = calls.writeBytes(file.Descriptor(), bytes + written, count - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      file.Abandon(errno);
    }
    written += static_cast<std::size_t>(put);
  }
}

// Refuses to replace what the user may not write or what is no file: a link's target is
// checked, since it is what gets replaced. A file without any write permission is taken as
// marked read-only even for a user whom the system would let write it.
void CheckReplaceable(const std::string& path, const std::string& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return;  // a new file
    Fail("Cannot write file", path, errno);
  }
  if (S_ISDIR(status.st_mode)) Fail("Cannot write file", path, EISDIR);
  if (!S_ISREG(status.st_mode)) throw FatalError("Cannot write file " + path + ": not a file");
  if (::access(target.c_str(), W_OK) != 0) Fail("Cannot write file", path, errno);
  if ((status.st_mode & 0222) == 0) {
    throw FatalError("Cannot write file " + path + ": read-only (no write permission)");
  }
}

// Writes the contents (and what `rest` yields) to a new file in the directory and syncs it; the
// new file takes the mode of `target`, the file it is to replace.
void WriteComplete(NewFile& file, const std::string& target, std::string_view contents,
                   ByteSource* rest) {
  if (::fchmod(file.Descriptor(), ModeFor(target)) != 0) file.Abandon(errno);
  WriteAll(file, contents.data(), contents.size());
  if (rest != nullptr) {
    std::vector<char> buffer(65536);
    while (const std::size_t got = rest->Read(buffer.data(), buffer.size())) {
      WriteAll(file, buffer.data(), got);
    }
  }
  if (CurrentFileCalls().syncFile(file.Descriptor()) != 0) file.Abandon(errno);
}

void Replace(const std::string& path, std::string_view contents, ByteSource* rest) {
  const EndingSignalsHeld held;
  // A link stays a link: the file it leads to is replaced, beside itself.
  const std::string target = LinkTarget(path);
  if (DescriptorNamed(target)) {
    throw FatalError("Cannot write file " + path + ": an open descriptor, not a file");
  }
  CheckReplaceable(path, target);
  const std::string directory = DirectoryOf(target);
  RemoveStaleTemporaries(directory);
  NewFile file(path, target, directory);
  WriteComplete(file, target, contents, rest);
  file.Name(directory);
  file.Close();
  file.RenameOver();
  SyncDirectory(directory);
}

}  // namespace

FileSource::FileSource(const std::string& path) : path_(path), fd_(OpenRegularFile(path, false)) {}

std::optional<FileSource> FileSource::OpenIfPresent(const std::string& path) {
  const int fd = OpenRegularFile(path, true);
  if (fd < 0) return std::nullopt;
  return FileSource(path, fd);
}

FileSource::FileSource(FileSource&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = CurrentFileCalls().readBytes(fd_, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) Fail("Cannot read file", path_, errno);
  }
}

std::size_t FileSource::SkipZeros() {
  const off_t here = ::lseek(fd_, 0, SEEK_CUR);
  if (here < 0) return 0;
  off_t next = ::lseek(fd_, here, SEEK_DATA);
  // No data after here: the rest of the file is one hole.
  if (next < 0 && errno == ENXIO) next = ::lseek(fd_, 0, SEEK_END);
  if (next <= here) {
    ::lseek(fd_, here, SEEK_SET);
    return 0;
  }
  return static_cast<std::size_t>(next - here);
}

std::size_t FileSource::SizeHint() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  const off_t here = ::lseek(fd_, 0, SEEK_CUR);
  return here >= 0 && status.st_size > here ? static_cast<std::size_t>(status.st_size - here) : 0;
}

std::string ReadFileBytes(const std::string& path) {
  FileSource source(path);
  std::string bytes;
  char buffer[65536];
  while (const std::size_t got = source.Read(buffer, sizeof buffer)) bytes.append(buffer, got);
  return bytes;
}

void ReplaceFile(const std::string& path, std::string_view contents) {
  Replace(path, contents, nullptr);
}

void ReplaceFile(const std::string& path, std::string_view contents, ByteSource& rest) {
  Replace(path, contents, &rest);
}

bool CreateFileIfAbsent(const std::string& path, std::string_view contents) {
  const EndingSignalsHeld held;
  const std::string directory = DirectoryOf(path);
  RemoveStaleTemporaries(directory);
  NewFile file(path, path, directory);
  WriteComplete(file, path, contents, nullptr);
  const bool created = file.LinkWhereAbsent();
  if (created) SyncDirectory(directory);
  return created;
}

}  // namespace wavco
