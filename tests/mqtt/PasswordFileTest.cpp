#include "mqtt/PasswordFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/FatalError.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

std::string Written(const WorkingDirectory& directory, const std::string& name,
                    const std::string& bytes, mode_t mode) {
  directory.Write(name, bytes);
  const std::string path = (directory.Path() / name).string();
  EXPECT_EQ(::chmod(path.c_str(), mode), 0);
  return path;
}

TEST(PasswordFile, ThePasswordIsTheFirstLineWithoutItsEnd) {
  const WorkingDirectory directory;
  const std::pair<std::string, std::string> cases[] = {
      {"s3cret\n", "s3cret"},
      {"s3cret", "s3cret"},
      {"s3cret\r\n", "s3cret"},
      {"with blanks \n# a comment after it\n", "with blanks "},
      {std::string(4095, 'x') + "\n", std::string(4095, 'x')},
  };
  for (const auto& [bytes, password] : cases) {
    EXPECT_EQ(ReadPasswordFile(Written(directory, "password", bytes, 0600)), password);
  }
  // Readable by the group (a service's group) is allowed; by everyone it is not.
  EXPECT_EQ(ReadPasswordFile(Written(directory, "group", "s3cret\n", 0640)), "s3cret");
}

TEST(PasswordFile, AFileThatCannotBeTrustedIsRefusedWithItsName) {
  const WorkingDirectory directory;
  const std::string fifo = (directory.Path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {Written(directory, "bad0", "s3cret\n", 0644), "other users can read it (chmod o-r "},
      {Written(directory, "bad1", "\nsecond line\n", 0600), "first line is empty"},
      {Written(directory, "bad2", "", 0600), "first line is empty"},
      {Written(directory, "bad3", std::string("a\0b", 3), 0600), "NUL"},
      {Written(directory, "bad4", std::string(5000, 'x'), 0600), "larger than 4096 bytes"},
      {(directory.Path() / "missing").string(), "No such file"},
      {fifo, "not a regular file"},
      {directory.Path().string(), "not a regular file"},
  };
  for (const Case& c : cases) {
    try {
      ReadPasswordFile(c.path);
      ADD_FAILURE() << "accepted " << c.path << " for " << c.reason;
    } catch (const FatalError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind("Cannot use the password file " + c.path + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace wavco
