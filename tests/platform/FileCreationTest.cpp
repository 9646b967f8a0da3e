#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/FatalError.h"
#include "platform/FileCalls.h"
#include "platform/FileStore.h"

#include "TemporaryFolder.h"

namespace wavco {
namespace {

class FileCreationTest : public TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    path_ = directory_ + "/WAVCOPRE.CFG";
  }

  std::string path_;
};

// The calls with the unnamed file of the kernel, or without it (a file system that has none),
// so that both ways of making the file are tried.
FileCalls CallsFor(bool unnamed) {
  FileCalls calls = SystemFileCalls();
  if (!unnamed) {
    calls.makeUnnamed = [](const char*, int) {
      errno = EOPNOTSUPP;
      return -1;
    };
  }
  return calls;
}

TEST_F(FileCreationTest, MakesAnAbsentFileAndNeverChangesAPresentOne) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    ScopedFileCalls scoped(CallsFor(unnamed));
    const std::string bytes("first\r\nwith a \0 in it\r\n", 23);
    EXPECT_TRUE(CreateFileIfAbsent(path_, bytes));
    EXPECT_EQ(ReadFileBytes(path_), bytes);
    EXPECT_FALSE(CreateFileIfAbsent(path_, "second"));
    EXPECT_EQ(ReadFileBytes(path_), bytes);
    EXPECT_EQ(Names(), std::vector<std::string>{"WAVCOPRE.CFG"});
    ASSERT_EQ(::unlink(path_.c_str()), 0);
  }
}

TEST_F(FileCreationTest, AFailedWriteLeavesNoFileAndNamesIt) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    FileCalls calls = CallsFor(unnamed);
    calls.writeBytes = [](int, const void*, std::size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
    ScopedFileCalls scoped(calls);
    try {
      CreateFileIfAbsent(path_, "bytes");
      ADD_FAILURE() << "no error";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot write file " + path_ + ": " + std::strerror(ENOSPC));
    }
    EXPECT_EQ(Names(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace wavco
