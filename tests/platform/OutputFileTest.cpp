/*
 * Checks the writing of a whole output to a path, in a folder that is fresh for each test. The
 * outcome of a write is turned into a text, so that successes and expected refusals are compared
 * alike. The first test writes through paths that name open descriptors, the second through files,
 * a symbolic link, a device and a folder, and both then read back what was written.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/FatalError.h"
#include "platform/FileStore.h"

#include "TemporaryFolder.h"

namespace wavco {
namespace {

class OutputFileTest : public TemporaryFolderTest {};

// Gives the message of the FatalError, or "no error" when the call returns. An exception of
// another type passes through and fails the test.
std::string ReportOf(const std::string& path, std::string_view bytes) {
  try {
    WriteOutputFile(path, bytes);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "no error";
}

// A path naming one of the process's descriptors is written through that descriptor where
// it stands: after what it already wrote, in its own mode, and nothing is replaced.
TEST_F(OutputFileTest, ADescriptorsPathIsWrittenThroughTheDescriptor) {
  const std::string file = directory_ + "/redirected.png";
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  struct Case {
    int flags;  // of the file's descriptor; -1 for the pipe
    std::string prefix;
  };
  const Case cases[] = {
      {O_WRONLY | O_CREAT | O_TRUNC, "/dev/fd/"},
      {O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, "/proc/self/fd/"},
      {O_RDWR | O_CREAT | O_TRUNC, "/proc/thread-self/fd/"},
      {-1, "/dev/fd/"},
  };
  for (const Case& c : cases) {
    // The file cases share one file, and O_TRUNC clears what the case before left in it. The
    // pipe's write end is closed after the loop, not within it.
    const int fd = c.flags < 0 ? pipeEnds[1] : ::open(file.c_str(), c.flags | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "head;", 5), 5);
    const std::string path = c.prefix + std::to_string(fd);
    EXPECT_EQ(ReportOf(path, "picture"), "no error") << path;
    if (c.flags < 0) {
      char got[16] = {};
      // Twelve bytes are the 5 of "head;" and the 7 of "picture". The zeroed buffer of 16 leaves
      // the terminator that the string comparison needs.
      EXPECT_EQ(::read(pipeEnds[0], got, sizeof got), 12);
      EXPECT_STREQ(got, "head;picture");
    } else {
      // The descriptor is still the file's, and the file is the same one, not a new one.
      struct stat byName {
      }, byDescriptor{};
      ASSERT_EQ(::stat(file.c_str(), &byName), 0);
      ASSERT_EQ(::fstat(fd, &byDescriptor), 0);
      EXPECT_EQ(byName.st_ino, byDescriptor.st_ino) << path;
      EXPECT_EQ(ReadFileBytes(file), "head;picture") << path;
      ::close(fd);
    }
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  // This relies on descriptor 999 not being open in the test process.
  EXPECT_EQ(ReportOf("/dev/fd/999", "x"), "Cannot write file /dev/fd/999: Bad file descriptor");
}

TEST_F(OutputFileTest, FilesLinksDevicesAndWhatIsRefused) {
  const std::string link = directory_ + "/map.png";
  const std::string real = directory_ + "/pictures/real.png";
  std::filesystem::create_directory(directory_ + "/pictures");
  ReplaceFile(real, "old");
  // The relative target is resolved from the link's own folder, not from the current directory.
  ASSERT_EQ(::symlink("pictures/real.png", link.c_str()), 0);
  const std::string readOnly = directory_ + "/kept.png";
  ReplaceFile(readOnly, "old");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  struct Case {
    std::string path;
    std::string report;
  };
  const Case cases[] = {
      {directory_ + "/new.png", "no error"},
      {link, "no error"},
      {"/dev/null", "no error"},
      {readOnly, "Cannot write file " + readOnly + ": read-only (no write permission)"},
      {directory_, "Cannot write file " + directory_ + ": Is a directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportOf(c.path, "new"), c.report);
  EXPECT_EQ(ReadFileBytes(directory_ + "/new.png"), "new");
  // The write must go through the link: it stays a link, and the file it points to changes from
  // "old" to "new".
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), "new");
  EXPECT_EQ(ReadFileBytes(readOnly), "old");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace wavco
