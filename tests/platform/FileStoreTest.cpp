#include "platform/FileStore.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/FatalError.h"
#include "platform/FileCalls.h"

namespace wavco {
namespace {

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "filestore-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    path_ = directory_ + "/PGMFL1.DAT";
  }

  void TearDown() override {
    for (const std::string& name : Names()) ::unlink((directory_ + "/" + name).c_str());
    ::rmdir(directory_.c_str());
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    DIR* listing = ::opendir(directory_.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
  }

  std::string ReportOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const FatalError& error) {
      return error.what();
    }
    return "no error";
  }

  std::string directory_;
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
  struct sigaction action {}, previous {};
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

TEST_F(FileStoreTest, ARegularFileOfBoundedSizeOnly) {
  ReplaceFile(path_, "12345678");
  EXPECT_EQ(ReadRegularFileBytes(path_, 8), "12345678");
  EXPECT_EQ(ReportOf([&] { ReadRegularFileBytes(path_, 7); }),
            "Cannot read file " + path_ + ": larger than 7 bytes");
  // Neither a device that never ends nor a FIFO without a writer holds the reader up.
  const std::string fifo = directory_ + "/KFprediCM.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    EXPECT_EQ(ReportOf([&] { ReadRegularFileBytes(path, 1 << 20); }),
              "Cannot read file " + path + ": not a regular file");
  }
  EXPECT_EQ(ReportOf([&] { ReadRegularFileBytes(directory_ + "/none", 8); }),
            "Cannot open file " + directory_ + "/none: No such file or directory");
}

// Every step of a replacement can fail; each failure leaves the old file and no temporary.
TEST_F(FileStoreTest, FailedReplacementKeepsTheOldFile) {
  struct Case {
    const char* step;
    void (*breakStep)(FileCalls&);
    const char* reason;
  };
  const Case cases[] = {
      {"temporary file",
       [](FileCalls& calls) {
         calls.makeTemporary = [](char*, int) {
           errno = EACCES;
           return -1;
         };
       },
       "Permission denied"},
      {"write",
       [](FileCalls& calls) {
         calls.writeBytes = [](int, const void*, std::size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       },
       "No space left on device"},
      {"write after part of the bytes",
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
      {"fsync",
       [](FileCalls& calls) {
         calls.syncFile = [](int) {
           errno = EIO;
           return -1;
         };
       },
       "Input/output error"},
      {"close",
       [](FileCalls& calls) {
         calls.closeFile = [](int fd) {
           ::close(fd);
           errno = EDQUOT;
           return -1;
         };
       },
       "Disk quota exceeded"},
      {"rename",
       [](FileCalls& calls) {
         calls.renameFile = [](const char*, const char*) {
           errno = EXDEV;
           return -1;
         };
       },
       "Invalid cross-device link"},
  };
  ReplaceFile(path_, "OLD CONTENTS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    FileCalls failing = SystemFileCalls();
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

}  // namespace
}  // namespace wavco
