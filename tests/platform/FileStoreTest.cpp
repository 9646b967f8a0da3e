#include "platform/FileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FatalError.h"
#include "platform/FileCalls.h"

#include "TemporaryFolder.h"

namespace wavco {
namespace {

class FileStoreTest : public TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    path_ = directory_ + "/PGMFL1.DAT";
  }

  std::string ReportOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const FatalError& error) {
      return error.what();
    }
    return "no error";
  }

  std::string path_;
};

TEST_F(FileStoreTest, ReplacesWithTheExactBytesAndLeavesNothingElse) {
  const std::string first("ONE\r\nwith a \0 and \xFF\r\n", 22);
  ReplaceFile(path_, first);
  EXPECT_EQ(ReadFileBytes(path_), first);
  ReplaceFile(path_, "2");
  EXPECT_EQ(ReadFileBytes(path_), "2");
  EXPECT_EQ(Names(), std::vector<std::string>{"PGMFL1.DAT"});

  struct stat status {};
  ASSERT_EQ(::stat(path_.c_str(), &status), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FileStoreTest, AReplacedFileKeepsItsPermissions) {
  ReplaceFile(path_, "old");
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  ReplaceFile(path_, "new");
  struct stat status {};
  ASSERT_EQ(::stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(FileStoreTest, EndingSignalsWaitUntilTheReplacementIsDone) {
  // A SIGTERM raised while the file is being written is held back: at the moment it would
  // arrive, the temporary file exists, and a handler that dies then would leave it behind.
  static int arrived = 0;
  static bool temporaryExisted = false;
  static std::string watched;
  watched = directory_;
  struct sigaction action {
  }, previous{};
  action.sa_handler = [](int) {
    ++arrived;
    for (const auto& entry : std::filesystem::directory_iterator(watched)) {
      if (entry.path().filename().string().rfind(".wavco-", 0) == 0) temporaryExisted = true;
    }
  };
  ASSERT_EQ(::sigaction(SIGTERM, &action, &previous), 0);
  FileCalls calls = SystemFileCalls();
  calls.syncFile = [](int fd) {
    ::raise(SIGTERM);
    return ::fsync(fd);
  };
  {
    const ScopedFileCalls scoped(calls);
    ReplaceFile(path_, "new");
  }
  ::sigaction(SIGTERM, &previous, nullptr);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(temporaryExisted);
  EXPECT_EQ(ReadFileBytes(path_), "new");
}

TEST_F(FileStoreTest, MissingFileIsReportedWithItsNameAndReason) {
  const std::string missing = directory_ + "/SUNSPOT.DAT";
  EXPECT_EQ(ReportOf([&] { ReadFileBytes(missing); }),
            "Cannot open file " + missing + ": No such file or directory");
}

TEST_F(FileStoreTest, FailedReadIsReported) {
  ReplaceFile(path_, "data");
  FileCalls failing = SystemFileCalls();
  failing.readBytes = [](int, void*, std::size_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  ScopedFileCalls scoped(failing);
  EXPECT_EQ(ReportOf([&] { ReadFileBytes(path_); }),
            "Cannot read file " + path_ + ": Input/output error");
}

// Makes the replacement take the named temporary file, as on a file system without O_TMPFILE.
void WithoutUnnamedFiles(FileCalls& calls) {
  calls.makeUnnamed = [](const char*, int) {
    errno = EOPNOTSUPP;
    return -1;
  };
}

// Whether the directory's file system can make unnamed files; where it cannot, the tests of
// that way are skipped (the named way is tested everywhere).
bool UnnamedFilesWork(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Every step of a replacement can fail, with an unnamed and with a named temporary file; each
// failure leaves the old file and no temporary.
TEST_F(FileStoreTest, FailedReplacementKeepsTheOldFile) {
  struct Case {
    const char* step;
    bool unnamed;  // the step is one of the unnamed way
    bool named;    // ... of the named way
    void (*breakStep)(FileCalls&);
    const char* reason;
  };
  const Case cases[] = {
      {"unnamed file", true, false,
       [](FileCalls& calls) {
         calls.makeUnnamed = [](const char*, int) {
           errno = EACCES;
           return -1;
         };
       },
       "Permission denied"},
      {"temporary file", false, true,
       [](FileCalls& calls) {
         calls.makeTemporary = [](char*, int) {
           errno = EACCES;
           return -1;
         };
       },
       "Permission denied"},
      {"write", true, true,
       [](FileCalls& calls) {
         calls.writeBytes = [](int, const void*, std::size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       },
       "No space left on device"},
      {"write after part of the bytes", true, true,
       [](FileCalls& calls) {
         calls.writeBytes = [](int fd, const void* bytes, std::size_t count) -> ssize_t {
           static int attempts = 0;
           if (++attempts % 2 == 0) {
             errno = EFBIG;
             return -1;
           }
           return ::write(fd, bytes, std::min<std::size_t>(count, 3));
         };
       },
       "File too large"},
      {"fsync", true, true,
       [](FileCalls& calls) {
         calls.syncFile = [](int) {
           errno = EIO;
           return -1;
         };
       },
       "Input/output error"},
      {"link", true, false,
       [](FileCalls& calls) {
         calls.linkFile = [](int, const char*) {
           errno = EMLINK;
           return -1;
         };
       },
       "Too many links"},
      {"close", true, true,
       [](FileCalls& calls) {
         calls.closeFile = [](int fd) {
           ::close(fd);
           errno = EDQUOT;
           return -1;
         };
       },
       "Disk quota exceeded"},
      {"rename", true, true,
       [](FileCalls& calls) {
         calls.renameFile = [](const char*, const char*) {
           errno = EXDEV;
           return -1;
         };
       },
       "Invalid cross-device link"},
  };
  ReplaceFile(path_, "OLD CONTENTS");
  for (const bool unnamed : {true, false}) {
    if (unnamed && !UnnamedFilesWork(directory_)) continue;
    for (const Case& c : cases) {
      if (!(unnamed ? c.unnamed : c.named)) continue;
      SCOPED_TRACE(std::string(c.step) + (unnamed ? ", unnamed" : ", named"));
      FileCalls failing = SystemFileCalls();
      if (!unnamed) WithoutUnnamedFiles(failing);
      c.breakStep(failing);
      {
        ScopedFileCalls scoped(failing);
        EXPECT_EQ(ReportOf([&] { ReplaceFile(path_, "NEW CONTENTS, LONGER THAN THE OLD"); }),
                  "Cannot write file " + path_ + ": " + c.reason);
      }
      EXPECT_EQ(ReadFileBytes(path_), "OLD CONTENTS");
      EXPECT_EQ(Names(), std::vector<std::string>{"PGMFL1.DAT"});
    }
  }
}

// Where the file system cannot make an unnamed file (each of the answers it gives then), the
// replacement takes a named temporary file; where it can, no named one is made.
TEST_F(FileStoreTest, TheTemporaryFileHasANameOnlyWhereItMust) {
  static int namedMade = 0;
  FileCalls calls = SystemFileCalls();
  calls.makeTemporary = [](char* pathTemplate, int flags) {
    ++namedMade;
    return ::mkostemp(pathTemplate, flags);
  };
  for (const int unsupported : {EOPNOTSUPP, EISDIR, EINVAL}) {
    static int answer = 0;
    answer = unsupported;
    FileCalls without = calls;
    without.makeUnnamed = [](const char*, int) {
      errno = answer;
      return -1;
    };
    namedMade = 0;
    {
      ScopedFileCalls scoped(without);
      ReplaceFile(path_, "named " + std::to_string(unsupported));
    }
    EXPECT_EQ(namedMade, 1) << unsupported;
    EXPECT_EQ(ReadFileBytes(path_), "named " + std::to_string(unsupported));
    EXPECT_EQ(Names(), std::vector<std::string>{"PGMFL1.DAT"});
  }
  if (!UnnamedFilesWork(directory_)) GTEST_SKIP() << "no unnamed files on this file system";
  namedMade = 0;
  {
    ScopedFileCalls scoped(calls);
    ReplaceFile(path_, "unnamed");
  }
  EXPECT_EQ(namedMade, 0);
  EXPECT_EQ(ReadFileBytes(path_), "unnamed");
}

// A replacement in a child process that SIGKILLs itself at one step, as a kill from outside
// would stop it there.
enum class KillAt { Fsync, Rename };

void ReplaceAndDie(const std::string& path, bool unnamed, KillAt moment) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileCalls calls = SystemFileCalls();
    if (!unnamed) WithoutUnnamedFiles(calls);
    if (moment == KillAt::Fsync) {
      calls.syncFile = [](int) { return ::raise(SIGKILL); };
    } else {
      calls.renameFile = [](const char*, const char*) { return ::raise(SIGKILL); };
    }
    const ScopedFileCalls scoped(calls);
    try {
      ReplaceFile(path, "THE COMPLETE NEW CONTENTS");
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// A killed write leaves the old file. With an unnamed temporary file it leaves nothing else
// until the file is complete; whatever a kill leaves under a temporary name (with a named
// file, or between the naming and the rename of an unnamed one) the next replacement in the
// directory removes.
TEST_F(FileStoreTest, AKilledWriteLeavesTheOldFileAndTheNextOneCleansUp) {
  struct Case {
    const char* moment;
    bool unnamed;
    KillAt at;
    bool leavesTemporary;
  };
  const Case cases[] = {
      {"unnamed, killed before fsync", true, KillAt::Fsync, false},
      {"unnamed, killed before rename", true, KillAt::Rename, true},
      {"named, killed before fsync", false, KillAt::Fsync, true},
      {"named, killed before rename", false, KillAt::Rename, true},
  };
  for (const Case& c : cases) {
    if (c.unnamed && !UnnamedFilesWork(directory_)) continue;
    SCOPED_TRACE(c.moment);
    ReplaceFile(path_, "OLD");
    ReplaceAndDie(path_, c.unnamed, c.at);
    EXPECT_EQ(ReadFileBytes(path_), "OLD");
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), c.leavesTemporary ? 2u : 1u);
    if (c.leavesTemporary) {
      EXPECT_EQ(names[0].rfind(".wavco-", 0), 0u) << names[0];
      EXPECT_EQ(names[0].size(), 13u) << names[0];
    }
    // Any later replacement in the directory, of any file, removes it.
    ReplaceFile(directory_ + "/WAVCOPRE.CFG", "OTHER");
    const std::vector<std::string> after = Names();
    EXPECT_EQ(after, (std::vector<std::string>{"PGMFL1.DAT", "WAVCOPRE.CFG"}));
    ::unlink((directory_ + "/WAVCOPRE.CFG").c_str());
  }
}

// The clean-up removes only what a killed write of this program leaves: not the temporary file
// of a write still in progress (it holds its lock), nor names of another pattern, nor links.
TEST_F(FileStoreTest, TheCleanUpLeavesWhatIsStillInUseOrNotItsOwn) {
  const std::string inUse = directory_ + "/.wavco-AbC123";
  const int held = ::open(inUse.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const std::string target = directory_ + "/target";
  for (const std::string name : {"/.wavco-keep.txt", "/.wavco-12345", "/wavco-ABCDEF", "/target"}) {
    const int fd = ::open((directory_ + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  ASSERT_EQ(::symlink(target.c_str(), (directory_ + "/.wavco-Link00").c_str()), 0);
  ReplaceFile(path_, "NEW");
  const std::vector<std::string> names = Names();
  EXPECT_EQ(names,
            (std::vector<std::string>{".wavco-12345", ".wavco-AbC123", ".wavco-Link00",
                                      ".wavco-keep.txt", "PGMFL1.DAT", "target", "wavco-ABCDEF"}));
  ::close(held);
  // Once its writer is gone, the file is stale.
  ReplaceFile(path_, "NEWER");
  EXPECT_FALSE(std::filesystem::exists(inUse));
}

// What stands behind a file name: only a regular file, or a link to one, is read, and the
// others are told apart at once, without waiting for a writer or reading a device.
TEST_F(FileStoreTest, OnlyRegularFilesAreRead) {
  const std::string name = directory_ + "/SUNSPOT.DAT";
  const std::string notRegular = "Cannot read file " + name + ": not a regular file";
  ASSERT_EQ(::mkfifo((directory_ + "/fifo").c_str(), 0600), 0);
  ReplaceFile(directory_ + "/regular", "8808  97\r\n");
  struct Case {
    const char* what;
    std::string target;  // what the name links to; empty: the name itself is made below
    std::string report;
  };
  // The bytes read, or the report.
  const Case cases[] = {
      {"a link to a regular file", directory_ + "/regular", "8808  97\r\n"},
      {"a FIFO without a writer", directory_ + "/fifo", notRegular},
      {"the zero device", "/dev/zero", notRegular},
      {"the random device", "/dev/urandom", notRegular},
      {"a socket", "", notRegular},
      {"a directory", directory_, "Cannot read file " + name + ": Is a directory"},
  };
  // A hang fails the test run instead of holding it up.
  ::alarm(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(name.c_str());
    int socketFd = -1;
    if (c.target.empty()) {
      socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(name.size(), sizeof address.sun_path);
      std::strcpy(address.sun_path, name.c_str());
      ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    } else {
      ASSERT_EQ(::symlink(c.target.c_str(), name.c_str()), 0);
    }
    std::string read = "no error";
    try {
      read = ReadFileBytes(name);
    } catch (const FatalError& error) {
      read = error.what();
    }
    EXPECT_EQ(read, c.report);
    const bool regular = c.report.rfind("Cannot", 0) != 0;
    EXPECT_EQ(ReportOf([&] { EXPECT_TRUE(FileSource::OpenIfPresent(name).has_value()); }),
              regular ? "no error" : c.report);
    if (socketFd >= 0) ::close(socketFd);
  }
  // A FIFO that a writer keeps full is refused the same way.
  const int writer = ::open((directory_ + "/fifo").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  while (::write(writer, "xxxxxxxxxxxxxxxx", 16) > 0) {
  }
  EXPECT_EQ(ReportOf([&] { ReadFileBytes(directory_ + "/fifo"); }),
            "Cannot read file " + directory_ + "/fifo: not a regular file");
  ::close(writer);
  ::alarm(0);
  ::unlink(name.c_str());
  ::unlink((directory_ + "/fifo").c_str());
  ::unlink((directory_ + "/regular").c_str());
}

TEST_F(FileStoreTest, AnAbsentFileIsNoneOnlyWhenAsked) {
  const std::string name = directory_ + "/PGMFL2.DAT";
  EXPECT_FALSE(FileSource::OpenIfPresent(name).has_value());
  ASSERT_EQ(::symlink((directory_ + "/nowhere").c_str(), name.c_str()), 0);
  EXPECT_FALSE(FileSource::OpenIfPresent(name).has_value()) << "a dangling link";
  EXPECT_EQ(ReportOf([&] { FileSource file(name); }),
            "Cannot open file " + name + ": No such file or directory");
}

// A hole of a sparse file is passed over without being read, once a reader keeps no more of
// the bytes it passes; the data after the hole is read as ever.
TEST_F(FileStoreTest, AHoleIsPassedOverUnread) {
  const int fd = ::open(path_.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const off_t hole = off_t{1} << 30;
  ASSERT_EQ(::pwrite(fd, "A", 1, 0), 1);
  ASSERT_EQ(::pwrite(fd, "\r\nB", 3, hole), 3);
  ::close(fd);
  static int reads = 0;
  FileCalls counting = SystemFileCalls();
  counting.readBytes = [](int file, void* buffer, std::size_t count) {
    ++reads;
    return ::read(file, buffer, count);
  };
  const ScopedFileCalls scoped(counting);
  FileSource file(path_);
  ByteStream stream(file);
  std::string kept;
  stream.TakeUntil("\r", kept, 255);
  EXPECT_EQ(kept, "A" + std::string(254, '\0'));
  ASSERT_FALSE(stream.AtEnd());
  EXPECT_EQ(stream.Peek(), '\r');
  kept.clear();
  stream.Skip();
  stream.TakeUntil("\r", kept, 255);
  EXPECT_EQ(kept, "\nB");
  EXPECT_TRUE(stream.AtEnd());
  // A gigabyte read in pieces of 64 KiB would take some 16000 reads.
  EXPECT_LT(reads, 10);
}

// The rest of a replacement comes from a source read while writing, in pieces of any size.
TEST_F(FileStoreTest, ReplacesWithBytesFollowedByASource) {
  std::string rest;
  for (int i = 0; i < 200000; ++i) rest += static_cast<char>('A' + i % 26);
  MemorySource source(rest, 777);
  ReplaceFile(path_, "HEAD", source);
  EXPECT_EQ(ReadFileBytes(path_), "HEAD" + rest);
}

}  // namespace
}  // namespace wavco

namespace wavco {
namespace {

// A link is kept and the file it leads to replaced, in that file's own directory: a data file
// may be a link to one kept elsewhere.
TEST_F(FileStoreTest, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
  struct Case {
    std::string linkText;  // relative ones from the link's directory
    std::string target;    // from the test's directory
  };
  const std::string sub = "sub";
  const Case cases[] = {
      {"real.dat", "real.dat"},
      {"sub/real.dat", "sub/real.dat"},
      {directory_ + "/sub/real.dat", "sub/real.dat"},
      {"sub/../sub/new.dat", "sub/new.dat"},  // a link to no file yet makes it
      {"second", "sub/real.dat"},             // a link to a link
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(directory_ + "/" + sub);
    std::filesystem::create_directory_symlink(sub, directory_ + "/sub2");
    ASSERT_EQ(::symlink("sub2/real.dat", (directory_ + "/second").c_str()), 0);
    for (const std::string name : {"real.dat", "sub/real.dat"}) {
      ReplaceFile(directory_ + "/" + name, "old");
    }
    ASSERT_EQ(::symlink(c.linkText.c_str(), path_.c_str()), 0);

    ReplaceFile(path_, "new");
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_symlink(path_, error)) << c.linkText;
    EXPECT_EQ(std::filesystem::read_symlink(path_, error).string(), c.linkText);
    EXPECT_EQ(ReadFileBytes(directory_ + "/" + c.target), "new") << c.linkText;
    for (const std::string name : {"real.dat", "sub/real.dat"}) {
      if (name != c.target) {
        EXPECT_EQ(ReadFileBytes(directory_ + "/" + name), "old") << name;
      }
    }
    const std::vector<std::string> names = Names();
    EXPECT_EQ(names, (std::vector<std::string>{"PGMFL1.DAT", "real.dat", "second", "sub", "sub2"}))
        << c.linkText;
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directory(directory_);
  }
}

// What the user may not write or what is no file is left as it is, with a report.
TEST_F(FileStoreTest, WhatIsNoWritableFileIsNeverReplaced) {
  const std::string readOnly = directory_ + "/read-only.dat";
  ReplaceFile(readOnly, "old");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  ASSERT_EQ(::symlink("read-only.dat", (directory_ + "/to-read-only").c_str()), 0);
  ASSERT_EQ(::mkfifo((directory_ + "/fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(directory_ + "/folder");
  ASSERT_EQ(::symlink("loop", (directory_ + "/loop").c_str()), 0);
  const int open = ::open(readOnly.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(open, 0);
  const std::string descriptor = "/dev/fd/" + std::to_string(open);
  struct Case {
    std::string path;
    std::string report;
  };
  const Case cases[] = {
      {readOnly, "Cannot write file " + readOnly + ": read-only (no write permission)"},
      {directory_ + "/to-read-only",
       "Cannot write file " + directory_ + "/to-read-only: read-only (no write permission)"},
      {directory_ + "/fifo", "Cannot write file " + directory_ + "/fifo: not a file"},
      {directory_ + "/folder", "Cannot write file " + directory_ + "/folder: Is a directory"},
      {directory_ + "/loop",
       "Cannot write file " + directory_ + "/loop: Too many levels of symbolic links"},
      {descriptor, "Cannot write file " + descriptor + ": an open descriptor, not a file"},
      {"/proc/self/fd/" + std::to_string(open), "Cannot write file /proc/self/fd/" +
                                                    std::to_string(open) +
                                                    ": an open descriptor, not a file"},
  };
  const std::vector<std::string> before = Names();
  for (const Case& c : cases) {
    EXPECT_EQ(ReportOf([&] { ReplaceFile(c.path, "new"); }), c.report);
    EXPECT_EQ(Names(), before) << c.path;
  }
  ::close(open);
  EXPECT_EQ(ReadFileBytes(readOnly), "old");
  struct stat status {};
  ASSERT_EQ(::lstat((directory_ + "/fifo").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

}  // namespace
}  // namespace wavco
